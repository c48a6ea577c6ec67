// SPDX-License-Identifier: GPL-3.0-or-later
// The golden screen file: what it keeps of a screen and how it reports a difference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/golden_screen.h"

namespace lexomat {
namespace {

using testing::CellsOf;
using testing::DescribeDifferences;
using testing::MatchesGoldenScreen;
using testing::ParseScreen;
using testing::SerialiseScreen;

// Frames, letters of code page 437 and attributes with backgrounds too.
TextScreen MixedScreen() {
  TextScreen screen;
  screen.PutCell(1, 1, 0xC9, 0x0E);
  screen.PutCell(80, 1, 0xBB, 0x0E);
  screen.PutCell(2, 3, 0x84, 0x1F);  // ä, white on blue
  screen.PutCell(40, 12, 0xDB, 0x70);
  screen.PutCell(79, 25, 0xFE, 0x8C);
  screen.PutCell(80, 25, '|', 0xF0);
  return screen;
}

TEST(GoldenScreenFile, KeepsEveryGlyphAndAttribute) {
  TextScreen screen = MixedScreen();
  std::string text = SerialiseScreen(screen);
  auto parsed = ParseScreen(text);
  ASSERT_TRUE(parsed.has_value()) << text;
  EXPECT_TRUE(*parsed == CellsOf(screen));
  EXPECT_NE(text.find("G03| ä "), std::string::npos) << text;
  // Backgrounds only for the rows that have one.
  EXPECT_NE(text.find("\nB12|"), std::string::npos);
  EXPECT_EQ(text.find("\nB02|"), std::string::npos);
}

TEST(GoldenScreenFile, RejectsWhatIsNoWholeScreen) {
  std::string text = SerialiseScreen(MixedScreen());
  std::string oneGlyphShort = text;
  oneGlyphShort.erase(oneGlyphShort.find("G05|") + 4, 1);
  std::string rowMissing = text;
  rowMissing.erase(rowMissing.find("F25|"));
  std::string badDigit = text;
  badDigit[badDigit.find("F07|") + 10] = 'g';
  for (const std::string& bad : {oneGlyphShort, rowMissing, badDigit, std::string()})
    EXPECT_FALSE(ParseScreen(bad).has_value()) << bad;
}

TEST(GoldenScreenFile, ListsTheDifferingCellsUpToALimit) {
  TextScreen expected = MixedScreen();
  TextScreen actual = MixedScreen();
  EXPECT_EQ(DescribeDifferences(CellsOf(expected), CellsOf(actual)), "");

  actual.PutCell(2, 3, 0x94, 0x1F);    // ö for ä
  actual.PutCell(40, 12, 0xDB, 0x07);  // same glyph, other attribute
  for (int column = 1; column <= 23; ++column) actual.PutCell(column, 20, 'x', 0x07);
  std::string report = DescribeDifferences(CellsOf(expected), CellsOf(actual));
  EXPECT_EQ(report.rfind("25 cells differ:\n", 0), 0u) << report;
  EXPECT_NE(report.find("row 3, column 2: expected 'ä' 0x1F, actual 'ö' 0x1F"), std::string::npos)
      << report;
  EXPECT_NE(report.find("row 12, column 40: expected '█' 0x70, actual '█' 0x07"), std::string::npos)
      << report;
  EXPECT_NE(report.find("row 20, column 18:"), std::string::npos) << report;
  EXPECT_EQ(report.find("row 20, column 19:"), std::string::npos) << report;
  EXPECT_NE(report.find("... and 5 more"), std::string::npos) << report;
}

// A renewal variable left set in CI would turn every golden check into a pass: there
// it fails the check instead, and no file is written. Outside CI it renews.
TEST(GoldenScreenFile, IsNeverRenewedUnderCi) {
  const std::string name = "never-renewed-under-ci";
  const std::string path = std::string(LEXOMAT_GOLDEN_DIR) + "/" + name + ".screen";
  std::remove(path.c_str());
  const char* ciBefore = std::getenv("CI");
  const std::string ciKept = ciBefore != nullptr ? ciBefore : "";
  struct Case {
    const char* ci;
    bool renews;
  };
  for (const Case& c :
       {Case{"true", false}, Case{"1", false}, Case{"false", true}, Case{"", true}}) {
    SCOPED_TRACE(std::string("CI=") + c.ci);
    setenv("LEXOMAT_RENEW_GOLDEN", "1", 1);
    setenv("CI", c.ci, 1);
    const bool matches = MatchesGoldenScreen(MixedScreen(), name);
    unsetenv("LEXOMAT_RENEW_GOLDEN");
    if (ciBefore != nullptr) {
      setenv("CI", ciKept.c_str(), 1);
    } else {
      unsetenv("CI");
    }
    const bool written = std::remove(path.c_str()) == 0;
    EXPECT_EQ(matches, c.renews);
    EXPECT_EQ(written, c.renews);
  }
}

}  // namespace
}  // namespace lexomat
