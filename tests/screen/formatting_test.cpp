// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/formatting.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

TEST(TimeAndDateText, TwoDigitsEach) {
  TestPc t;
  t.timer.SetClock(7, 4, 9);
  t.timer.SetDate(2000, 1, 1);
  EXPECT_EQ(TimeText(t.pc), "07:04:09");
  EXPECT_EQ(DateText(t.pc), "01.01.00");
  t.timer.SetClock(23, 59, 59);
  t.timer.SetDate(1992, 3, 7);
  EXPECT_EQ(TimeText(t.pc), "23:59:59");
  EXPECT_EQ(DateText(t.pc), "07.03.92");
  t.timer.Delay(1000);
  EXPECT_EQ(TimeText(t.pc), "00:00:00");
}

TEST(NumberAndRepeatTexts, MinimalWidth) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-5), "-5");
  EXPECT_EQ(IntToText(347), "347");
  EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(RepeatChar(' ', 19), std::string(19, ' '));
  EXPECT_EQ(RepeatChar('x', 0), "");
}

}  // namespace
}  // namespace lexomat
