// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/grading.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

TEST(GradeText, EveryBandEdge) {
  struct Case {
    uint32_t right, errors;
    const char* grade;
  } cases[] = {
      {0, 3, "ungenügend"},
      {24, 76, "ungenügend"},
      {25, 75, "mangelhaft minus"},
      {29, 71, "mangelhaft minus"},
      {1, 3, "mangelhaft minus"},
      {30, 70, "mangelhaft"},
      {34, 66, "mangelhaft"},
      {35, 65, "mangelhaft plus"},
      {39, 61, "mangelhaft plus"},
      {40, 60, "ausreichend minus"},
      {44, 56, "ausreichend minus"},
      {45, 55, "ausreichend"},
      {49, 51, "ausreichend"},
      {50, 50, "ausreichend plus"},
      {54, 46, "ausreichend plus"},
      {55, 45, "befriedigend minus"},
      {59, 41, "befriedigend minus"},
      {60, 40, "befriedigend"},
      {64, 36, "befriedigend"},
      {65, 35, "befriedigend plus"},
      {2, 1, "befriedigend plus"},
      {69, 31, "befriedigend plus"},
      {70, 30, "gut minus"},
      {74, 26, "gut minus"},
      {75, 25, "gut"},
      {3, 1, "gut"},
      {79, 21, "gut"},
      {80, 20, "gut plus"},
      {84, 16, "gut plus"},
      {85, 15, "Sehr gut minus"},
      {17, 3, "Sehr gut minus"},
      {89, 11, "Sehr gut minus"},
      {90, 10, "Sehr gut"},
      {94, 6, "Sehr gut"},
      {95, 5, "Sehr gut plus"},
      {10, 0, "Sehr gut plus"},
      {700, 0, "Sehr gut plus"},
      {65535, 1, "Sehr gut plus"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(GradeText(CodePage::Pc437(), c.right, c.errors)), c.grade)
        << c.right << " right, " << c.errors << " errors";
  }
  // The remainder is dropped: 2 of 3 is 66, 199 of 200 is 99.
  EXPECT_EQ(PercentRight(2, 1), 66u);
  EXPECT_EQ(PercentRight(199, 1), 99u);
  EXPECT_EQ(PercentRight(700, 0), 100u);
}

// The grade is the program's text: under 866, which lacks the umlauts, "ungenügend"
// keeps its length with a plain u; under 852 it is the bytes of 437.
TEST(GradeText, InTheCodePage) {
  EXPECT_EQ(GradeText(*CodePage::Load(866), 0, 3), "ungenugend");
  EXPECT_EQ(GradeText(*CodePage::Load(852), 0, 3), Cp437("ungenügend"));
  EXPECT_EQ(GradeText(*CodePage::Load(866), 95, 5), "Sehr gut plus");
}

TEST(ShowResult, ThreeLinesThenThePromptWaitsForAKey) {
  TestPc t;
  t.keyboard.TypeAhead("x");  // typed before the prompt: does not end the wait
  t.keyboard.Then([&] {
    EXPECT_EQ(t.TextAt(20, 12, 1), "╔");
    EXPECT_EQ(t.TextAt(60, 18, 1), "╝");
    EXPECT_EQ(t.TextAt(23, 13, 20), "Fehler         : 3  ");
    EXPECT_EQ(t.TextAt(23, 14, 30), "Das entspricht : 85%  richtig ");
    EXPECT_EQ(t.TextAt(23, 15, 34), "Note           : Sehr gut minus   ");
    EXPECT_EQ(t.TextAt(29, 17, 22), "Drücken Sie eine Taste");
    EXPECT_EQ(t.ColourAt(23, 14), Cyan);
    EXPECT_EQ(t.ColourAt(46, 14), Cyan);
    for (int row : {13, 14, 15, 17}) EXPECT_EQ(t.ColourAt(40, row), LightMagenta) << row;
  });
  t.keyboard.Type(" ");
  EXPECT_TRUE(t.Run([&] {
    ShowResult(t.pc, 17, 3);
    ShowClosingPrompt(t.pc);
  }));
  EXPECT_TRUE(t.keyboard.ScriptEmpty());
}

TEST(ShowResult, AHundredPercentFillsTheGap) {
  TestPc t;
  ShowResult(t.pc, 700, 0);
  EXPECT_EQ(t.TextAt(23, 13, 18), "Fehler         : 0");
  EXPECT_EQ(t.TextAt(23, 14, 29), "Das entspricht : 100% richtig");
  EXPECT_EQ(t.TextAt(40, 15, 13), "Sehr gut plus");
}

}  // namespace
}  // namespace lexomat
