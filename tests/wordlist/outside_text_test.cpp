// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/outside_text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace lexomat {
namespace {

TEST(OutsideText, TypographicCharactersAndCombiningMarksComeInThePlainForm) {
  struct Case {
    const char* outside;
    const char* inside;  // readable UTF-8 of the code page 437 text
  };
  const Case cases[] = {
      {"don’t ‘x’ ‚y‘ ′", "don't 'x' 'y' '"},
      {"“a” „b“ ″", "\"a\" \"b\" \""},
      {"a–b—c‒d―e−f‐g‑h", "a-b-c-d-e-f-g-h"},
      {"und so weiter…", "und so weiter..."},
      {"a\u00A0b\u2009c\u202Fd\u3000e", "a b c d e"},
      {"Trenn\u00ADstrich\u200B\uFEFF", "Trennstrich"},
      {"‹a›", "<a>"},
      {"a\u0308o\u0308u\u0308A\u0308O\u0308U\u0308", "äöüÄÖÜ"},
      {"Ma\u0308dchen", "Mädchen"},  // the mark goes with the last letter before it
      {"e\u0301e\u0300n\u0303c\u0327", "éèñç"},
      {"\u212B \u2126 \u212A", "Å Ω K"},   // signs whose NFC form the code page has
      {"§ ¶ ß ½ ░ ♥ ○", "§ ¶ ß ½ ░ ♥ ○"},  // some stand on control bytes: they come back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outside);
    const std::variant<Text, Unconvertible> text =
        SystemText(Utf8View(c.outside), CodePage::Pc437());
    ASSERT_TRUE(std::holds_alternative<Text>(text));
    EXPECT_EQ(OutsideForm(std::get<Text>(text), CodePage::Pc437()).Bytes(), c.inside);
  }
}

TEST(OutsideText, WhatDoesNotFitIsNamedWithItsPlace) {
  struct Case {
    std::string outside;
    size_t index;
    char32_t character;
    std::string described;
  };
  const Case cases[] = {
      {"Łódź", 0, 0x141, "U+0141 „Ł“"},
      {"ab€", 2, 0x20AC, "U+20AC „€“"},
      {"o\u0328", 1, 0x328, "U+0328 „\u0328“"},  // ǫ is no letter of the code page
      {"\u0308a", 0, 0x308, "U+0308 „\u0308“"},  // a mark with nothing before it
      {"a\tb", 1, 0x9, "U+0009"},
      {"a→b", 1, 0x2192, "U+2192 „→“"},  // would be byte 26, the end of a file
      {"♪", 0, 0x266A, "U+266A „♪“"},    // would be a carriage return
      {"x\xC3", 1, 0xFFFD, "U+FFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outside);
    const std::variant<Text, Unconvertible> text =
        SystemText(Utf8View(c.outside), CodePage::Pc437());
    ASSERT_TRUE(std::holds_alternative<Unconvertible>(text));
    EXPECT_EQ(std::get<Unconvertible>(text).index, c.index);
    EXPECT_EQ(std::get<Unconvertible>(text).character, c.character);
    EXPECT_EQ(DescribeCharacter(c.character), c.described);
  }
}

}  // namespace
}  // namespace lexomat
