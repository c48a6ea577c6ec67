// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "pc/text_screen.h"

namespace lexomat::testing {

// One cell as a golden file keeps it: the glyph it shows and its attribute.
struct GoldenCell {
  char32_t glyph = U' ';
  uint8_t attribute = 0x07;
  bool operator==(const GoldenCell&) const = default;
};
using GoldenCells = std::array<GoldenCell, TextScreen::kColumns * TextScreen::kRows>;

// The readable text of a whole screen: a heading line, then each row's glyphs in
// UTF-8 between bars (G01|...|), each row's foregrounds as hex digits (F01|...|) and,
// only for rows where a background is not black, their backgrounds (B01|...|).
std::string SerialiseScreen(const TextScreen& screen);
GoldenCells CellsOf(const TextScreen& screen);
// The cells of such a text; nothing when it is not one.
std::optional<GoldenCells> ParseScreen(const std::string& text);
// The cells that differ, one line each (row, column, expected and actual glyph and
// attribute), at most `limit` of them, then how many more there are; empty when equal.
std::string DescribeDifferences(const GoldenCells& expected, const GoldenCells& actual,
                                int limit = 20);

// Whether the screen matches tests/golden/<name>.screen in every glyph and attribute.
// With LEXOMAT_RENEW_GOLDEN=1 in the environment the file is written from the screen
// instead (and the renewal is reported).
::testing::AssertionResult MatchesGoldenScreen(const TextScreen& screen, const std::string& name);

}  // namespace lexomat::testing
