// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/windows_text.h"

#include <iconv.h>

#include <vector>

#include "pc/utf8.h"

namespace lexomat {
namespace {

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
    } else if (!DecodeUtf8At(text, at)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> Windows1252AsUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::nullopt;
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  // iconv_open fails with (iconv_t)-1: the one cast the interface asks for.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::vector<char> in(text.begin(), text.end());
  std::string out(text.size() * 3, '\0');  // no character of the code page takes more
  char* from = in.data();
  size_t fromLeft = in.size();
  char* to = out.data();
  size_t toLeft = out.size();
  const size_t done = iconv(converter, &from, &fromLeft, &to, &toLeft);
  iconv_close(converter);
  if (done == static_cast<size_t>(-1) || fromLeft != 0) return std::nullopt;
  out.resize(out.size() - toLeft);
  return out;
}

}  // namespace lexomat
