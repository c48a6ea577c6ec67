// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/word_wrap.h"

#include <gtest/gtest.h>

namespace lexomat {
namespace {

using Lines = std::vector<std::string>;

TEST(WrapWords, BreaksBetweenWordsWithinTheWidth) {
  const std::string notice =
      "Lexomat 2 braucht ein Fenster von mindestens 80\u00a0×\u00a025 Zeichen. "
      "Bitte vergrößern Sie das Fenster.";
  EXPECT_EQ(WrapWords(notice, 20),
            (Lines{"Lexomat 2 braucht", "ein Fenster von", "mindestens 80 × 25", "Zeichen. Bitte",
                   "vergrößern Sie das", "Fenster."}));
  EXPECT_EQ(WrapWords(notice, 79),
            (Lines{"Lexomat 2 braucht ein Fenster von mindestens 80 × 25 Zeichen. "
                   "Bitte vergrößern",
                   "Sie das Fenster."}));
}

TEST(WrapWords, EdgeCases) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"a word as long as the line", "abcde fg", 5, {"abcde", "fg"}},
      {"a word longer than a line is cut", "abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},
      {"umlauts count as one character", "äöü ßx", 5, {"äöü", "ßx"}},
      {"blanks in a row", "  a   b  ", 3, {"a b"}},
      {"empty text", "", 10, {}},
      {"no width", "a", 0, {}},
      {"a line of one character", "ab c", 1, {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.name;
}

}  // namespace
}  // namespace lexomat
