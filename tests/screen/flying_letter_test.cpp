// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/flying_letter.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

TEST(FlyCharacter, LeavesTheCharacterOnlyAtItsTarget) {
  TestPc t;
  SetColour(t.pc, LightRed);
  FlyCharacter(t.pc, 40, 20, 15, 5, 'A');
  EXPECT_EQ(t.CharAt(15, 5), "A");
  EXPECT_EQ(t.ColourAt(15, 5), LightRed);
  int letters = 0;
  for (int row = 1; row <= 25; ++row)
    for (char c : t.Row(row)) letters += c == 'A';
  EXPECT_EQ(letters, 1);
  EXPECT_EQ(t.timer.Delayed(), 16 * 2);  // 2 ms on each of the 16 rows

  TestPc upward;
  FlyCharacter(upward.pc, 40, 5, 15, 20, 'A');
  EXPECT_FALSE(upward.Shows("A"));

  TestPc level;
  FlyCharacter(level.pc, 40, 20, 15, 20, 'B');
  EXPECT_EQ(level.CharAt(15, 20), "B");
  EXPECT_EQ(level.CharAt(40, 20), " ");
}

TEST(FlyCharacter, AWaitingKeyTakesThePausesAwayWithoutBeingRead) {
  TestPc t;
  t.keyboard.TypeAhead("x");
  FlyCharacter(t.pc, 40, 20, 15, 5, 'A');
  EXPECT_EQ(t.timer.Delayed(), 0);
  EXPECT_TRUE(t.keyboard.KeyPressed());
  EXPECT_EQ(t.keyboard.DropUnread(), 1u);
}

}  // namespace
}  // namespace lexomat
