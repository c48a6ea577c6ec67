// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/utf8.h"

#include <gtest/gtest.h>

#include "pc/cp437.h"

namespace lexomat {
namespace {

struct Decoding {
  const char* bytes;
  std::optional<char32_t> character;
  size_t length;  // bytes taken
};

TEST(DecodeUtf8At, TakesOnlyStrictCharacters) {
  const Decoding cases[] = {
      {"A", U'A', 1},
      {"\xC3\xA4", U'ä', 2},
      {"\xE2\x96\x88", U'█', 3},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"\xC0\x81", std::nullopt, 1},  // overlong forms
      {"\xC1\x81", std::nullopt, 1},
      {"\xE0\x80\x81", std::nullopt, 1},
      {"\xF0\x80\x80\x81", std::nullopt, 1},
      {"\xED\xA0\x80", std::nullopt, 1},      // a surrogate
      {"\xF4\x90\x80\x80", std::nullopt, 1},  // past U+10FFFF
      {"\xC3", std::nullopt, 1},              // cut short
      {"\xE2\x96", std::nullopt, 1},
      {"\xE2\x41\x41", std::nullopt, 1},  // no continuation byte
      {"\x80", std::nullopt, 1},
  };
  for (const Decoding& c : cases) {
    SCOPED_TRACE(c.bytes);
    size_t at = 0;
    EXPECT_EQ(DecodeUtf8At(c.bytes, at), c.character);
    EXPECT_EQ(at, c.length);
  }
}

TEST(Cp437, DropsWhatIsNoCharacterAndKeepsTheRest) {
  EXPECT_EQ(Cp437("a\xC1\x81z"), "az");  // the overlong form of A is no A
  EXPECT_EQ(Cp437("Schön\xED\xA0\x80!"), "Sch\x94n!");
  EXPECT_EQ(Cp437("€ä"), "\x84");  // the code page lacks €
}

}  // namespace
}  // namespace lexomat
