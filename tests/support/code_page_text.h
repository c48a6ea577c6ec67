// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pc/code_page.h"
#include "pc/cp437.h"
#include "pc/utf8.h"

namespace lexomat::testing {

// The code page of that number, loaded once; it lives as long as the tests.
inline const CodePage& LoadedCodePage(int number) {
  static std::map<int, CodePage> pages;
  auto found = pages.find(number);
  if (found == pages.end()) {
    const std::optional<CodePage> page = CodePage::Load(number);
    if (!page) throw std::invalid_argument("no code page " + std::to_string(number));
    found = pages.emplace(number, *page).first;
  }
  return found->second;
}

// A readable text as the bytes of the code page; every character of it must be there.
inline Text InCodePage(const CodePage& page, std::string_view utf8) {
  Text text;
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = DecodeUtf8At(utf8, at);
    const int byte = c ? page.ByteOf(*c) : -1;
    if (byte < 0) throw std::invalid_argument("not in the code page: " + std::string(utf8));
    text += static_cast<char>(byte);
  }
  return text;
}

// The bytes of a text as they read in the code page.
inline std::string ReadInCodePage(const CodePage& page, std::string_view text) {
  std::string utf8;
  for (char c : text) AppendUtf8(utf8, page.Glyph(static_cast<uint8_t>(c)));
  return utf8;
}

}  // namespace lexomat::testing
