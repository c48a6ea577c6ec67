// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/windows_text.h"

#include <iconv.h>

#include <string>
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

int WindowsCodePage(const CodePage& page) {
  switch (page.Number()) {
    case 852:
      return 1250;
    case 855:
    case 866:
      return 1251;
    case 737:
    case 869:
      return 1253;
    case 857:
      return 1254;
    case 862:
      return 1255;
    case 775:
      return 1257;
    default:
      return 1252;
  }
}

std::optional<std::string> WindowsTextAsUtf8(std::string_view text, const CodePage& page) {
  if (IsUtf8(text)) return std::nullopt;
  const std::string windows = "WINDOWS-" + std::to_string(WindowsCodePage(page));
  iconv_t converter = iconv_open("UTF-8", windows.c_str());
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
