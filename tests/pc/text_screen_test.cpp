// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/text_screen.h"

#include <gtest/gtest.h>

namespace lexomat {
namespace {

TEST(TextScreen, ConsoleWrapsAtTheWindowEdgeAndScrollsInsideIt) {
  TextScreen s;
  s.SetTextAttribute(0x0E);
  s.SetWindow(10, 5, 14, 6);
  s.Write("abcdefghijklm");
  // 5 columns × 2 rows: "abcde", "fghij", then a scroll and "klm" on the last row.
  EXPECT_EQ(s.RowText(5).substr(9, 5), "fghij");
  EXPECT_EQ(s.RowText(6).substr(9, 5), "klm  ");
  EXPECT_EQ(s.CursorColumn(), 13);
  EXPECT_EQ(s.CursorRow(), 6);
  EXPECT_EQ(s.RowText(4), std::string(80, ' '));
  EXPECT_EQ(s.CellAt(9, 5).character, ' ');
  EXPECT_EQ(s.CellAt(10, 5).attribute, 0x0E);
}

TEST(TextScreen, WritingTheLastCellOfTheScreenScrollsIt) {
  TextScreen s;
  s.MoveCursor(80, 1);
  s.Write("x");
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_EQ(s.CursorRow(), 2);
  s.MoveCursor(80, 25);
  s.Write("y");
  EXPECT_EQ(s.CellAt(80, 24).character, 'y');
  EXPECT_EQ(s.CellAt(80, 25).character, ' ');
}

TEST(TextScreen, MonochromeAdapterStaysInItsMode) {
  TextScreen mono(true);
  mono.SetColourTextMode();
  EXPECT_EQ(mono.VideoMode(), TextScreen::kMonochromeMode);
  TextScreen colour;
  colour.SetColourTextMode();
  EXPECT_EQ(colour.VideoMode(), TextScreen::kColourMode);
}

}  // namespace
}  // namespace lexomat
