// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {

// Outside text as the system's text, in the PC's code page. Typographic characters that
// the code page lacks but whose plain form it has come in that form (’ ‚ “ „ – — … and
// the Unicode blanks), a letter written with a combining mark (a + U+0308) comes as the
// letter the code page has (ä), zero-width characters and soft hyphens go. Anything else
// outside the code page, a control character or bytes that are no UTF-8 make the text
// fail.

struct Unconvertible {
  size_t index = 0;        // how many characters of the text come before the culprit
  char32_t character = 0;  // 0xFFFD for bytes that are no UTF-8
};

std::variant<Text, Unconvertible> SystemText(Utf8View outside, const CodePage& page);

// The UTF-8 form of a system text as the PC's screen shows it in the code page, for the
// outside: a byte below 32 as its glyph (§, ¶, ♥), so that it comes back as that byte
// and never as a tab or another control character.
Utf8Text OutsideForm(std::string_view text, const CodePage& page);

// The culprit as the messages name it: "U+0142 „ł“" (a control character or broken
// bytes without the quoted glyph).
std::string DescribeCharacter(char32_t character);

}  // namespace lexomat
