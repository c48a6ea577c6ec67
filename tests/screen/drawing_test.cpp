// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/drawing.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  while (n-- > 0) out += s;
  return out;
}

TEST(DrawFrame, FullScreenFrameWritesCellsOnlyInGreen) {
  TestPc t;
  t.screen.MoveCursor(7, 9);
  SetColour(t.pc, Yellow);
  DrawFrame(t.pc, 1, 1, 80, 25, kPlainFrame);
  EXPECT_EQ(t.CharAt(1, 1), "╔");
  EXPECT_EQ(t.CharAt(80, 1), "╗");
  EXPECT_EQ(t.CharAt(80, 25), "╝");
  EXPECT_EQ(t.CharAt(1, 25), "╚");
  for (int x = 2; x <= 79; ++x) {
    EXPECT_EQ(t.CharAt(x, 1), "═");
    EXPECT_EQ(t.CharAt(x, 25), "═");
  }
  for (int y = 2; y <= 24; ++y) {
    EXPECT_EQ(t.CharAt(1, y), "║");
    EXPECT_EQ(t.CharAt(80, y), "║");
    EXPECT_EQ(t.CharAt(40, y), " ");  // the inside is not touched
  }
  for (int x : {1, 40, 80}) EXPECT_EQ(t.AttributeAt(x, 25), 0x02);
  EXPECT_EQ(t.screen.CursorColumn(), 7);
  EXPECT_EQ(t.screen.CursorRow(), 9);
  EXPECT_EQ(t.screen.TextAttribute() & 0x0F, Yellow);
}

TEST(DrawFrame, StylesChooseEveryCornerAndLaterFramesWin) {
  constexpr Joint C = Joint::Closed, U = Joint::UprightRunsOn, L = Joint::LevelRunsOn,
                  X = Joint::Crossing;
  struct Case {
    FrameStyle style;
    const char* corners[4];  // top-left, top-right, bottom-right, bottom-left
  } cases[] = {
      {kPlainFrame, {"╔", "╗", "╝", "╚"}},  {{U, U}, {"╠", "╣", "╝", "╚"}},
      {{L, L}, {"╦", "╦", "╝", "╚"}},       {{C, C, L, U}, {"╔", "╗", "╩", "╠"}},
      {{C, C, U, L}, {"╔", "╗", "╣", "╩"}}, {{X, X, X, X}, {"╬", "╬", "╬", "╬"}},
      {{U, U, X, U}, {"╠", "╣", "╬", "╠"}},
  };
  for (const Case& c : cases) {
    TestPc t;
    DrawFrame(t.pc, 10, 5, 20, 8, c.style);
    const std::string expected =
        std::string(c.corners[0]) + c.corners[1] + c.corners[2] + c.corners[3];
    EXPECT_EQ(t.CharAt(10, 5) + t.CharAt(20, 5) + t.CharAt(20, 8) + t.CharAt(10, 8), expected);
  }
  TestPc t;
  DrawFrame(t.pc, 20, 6, 60, 10, kPlainFrame);
  DrawFrame(t.pc, 1, 4, 20, 6, {U, U, X, U});
  EXPECT_EQ(t.CharAt(20, 6), "╬");
  EXPECT_EQ(t.CharAt(21, 6), "═");
}

TEST(DrawFrame, NarrowFramesHaveOnlyCorners) {
  TestPc t;
  DrawFrame(t.pc, 5, 5, 6, 6, kPlainFrame);
  EXPECT_EQ(t.TextAt(5, 5, 2), "╔╗");
  EXPECT_EQ(t.TextAt(5, 6, 2), "╚╝");
}

TEST(WriteCentered, SpacesTheLettersAroundTheColumn) {
  TestPc t;
  SetColour(t.pc, LightBlue);
  WriteCentered(t.pc, 40, 2, "Hilfe !!");
  EXPECT_EQ(t.TextAt(33, 2, 15), "H i l f e   ! !");
  EXPECT_EQ(t.CharAt(32, 2), " ");
  EXPECT_EQ(t.ColourAt(33, 2), LightBlue);
  WriteCentered(t.pc, 40, 4, "X");
  EXPECT_EQ(t.CharAt(40, 4), "X");
  EXPECT_EQ(t.CharAt(39, 4), " ");
}

TEST(ScreenHeader, HangsTheTitleBoxFromTheScreenFrame) {
  TestPc t;
  ScreenHeader(t.pc, "Haupt-Menu");
  EXPECT_EQ(t.TextAt(25, 1, 31), "═╦" + Repeat("═", 27) + "╦═");
  EXPECT_EQ(t.CharAt(26, 3), "╚");
  EXPECT_EQ(t.CharAt(54, 3), "╝");
  EXPECT_EQ(t.TextAt(31, 2, 19), "H a u p t - M e n u");
  EXPECT_EQ(t.CharAt(1, 1), "╔");
  EXPECT_EQ(t.screen.TextAttribute() & 0x0F, LightBlue);
}

TEST(ShowMessage, ClearsTheScreenAndCentresTheTextInItsFrame) {
  TestPc t;
  WriteAt(t.pc, 1, 1, "alt");
  ShowMessage(t.pc, Cp437("Schönen Tag noch !"));
  EXPECT_EQ(t.CharAt(1, 1), " ");
  EXPECT_EQ(t.CharAt(1, 12), "╔");
  EXPECT_EQ(t.CharAt(80, 14), "╝");
  EXPECT_EQ(t.TextAt(31, 13, 18), "Schönen Tag noch !");
  EXPECT_EQ(t.ColourAt(31, 13), LightRed);

  ShowMessage(t.pc, "");
  EXPECT_EQ(t.CharAt(1, 12), "╔");
  EXPECT_EQ(t.Row(13), "║" + std::string(78, ' ') + "║");
}

TEST(DrawFooter, JoinsTheScreenFrameAndWritesInRed) {
  TestPc t;
  DrawFrame(t.pc, 1, 1, 80, 25, kPlainFrame);
  DrawFooter(t.pc);
  EXPECT_EQ(t.CharAt(1, 23), "╠");
  EXPECT_EQ(t.CharAt(80, 23), "╣");
  EXPECT_EQ(t.ColourAt(6, 24), Red);
  EXPECT_NE(t.CharAt(6, 24), " ");
  EXPECT_EQ(t.CharAt(80, 24), "║");
  EXPECT_EQ(t.CharAt(79, 24), " ");
}

TEST(ClearArea, BlanksTheRectangleInTheCurrentColourAndHomesTheCursor) {
  TestPc t;
  DrawFrame(t.pc, 1, 1, 80, 25, kPlainFrame);
  SetColour(t.pc, Cyan);
  ClearArea(t.pc, 1, 1, 3, 2);
  EXPECT_EQ(t.TextAt(1, 1, 4), "   ═");
  EXPECT_EQ(t.ColourAt(2, 2), Cyan);
  EXPECT_EQ(t.CharAt(1, 3), "║");
  EXPECT_EQ(t.screen.CursorColumn(), 1);
  EXPECT_EQ(t.screen.CursorRow(), 1);
  // The window is the whole screen again: text runs on past column 3.
  WriteAt(t.pc, 2, 5, "abcdef");
  EXPECT_EQ(t.TextAt(2, 5, 6), "abcdef");
}

TEST(Cursor, IsAnUnderlineOrHidden) {
  TestPc t;
  CursorOn(t.pc);
  EXPECT_TRUE(t.screen.CursorShown());
  CursorOff(t.pc);
  EXPECT_FALSE(t.screen.CursorShown());
}

}  // namespace
}  // namespace lexomat
