// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/title_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "pc/code_page.h"
#include "screen/drawing.h"
#include "support/program.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::Program;
using testing::TestPc;

struct Title {
  explicit Title(const std::string& file) {
    t.folder.Write("LEXOMAT2.1ST", file);
    run.startDirectory = "C:\\";
  }
  bool Show() {
    bool shown = false;
    finished = t.Run([&] { shown = ShowTitle(t.pc, run); });
    return shown;
  }
  TestPc t;
  RunState run{t.heap};
  bool finished = false;
};

TEST(TitleScreen, TwoBlocksShowTheirFacesAndOneShadow) {
  Title title("\xDB\xDB\r\n");
  title.t.keyboard.Type("x");
  EXPECT_TRUE(title.Show());
  auto& t = title.t;
  EXPECT_EQ(t.TextAt(10, 2, 5), " ███ ");
  EXPECT_EQ(t.ColourAt(11, 2), Red);
  EXPECT_EQ(t.ColourAt(12, 2), LightRed);
  EXPECT_EQ(t.ColourAt(13, 2), LightRed);
  // Every flight passed rows 3 to 20 and left them blank.
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(t.Row(row), std::string(80, ' ')) << row;
}

TEST(TitleScreen, BlanksCauseNoFlightAndLinesLandFromRowTwo) {
  Title title("A B\r\n\r\nC\r\n");
  title.t.keyboard.Type("x");
  title.Show();
  auto& t = title.t;
  EXPECT_EQ(t.TextAt(11, 2, 5), "AABB ");  // the blank is covered by the faces
  EXPECT_EQ(t.Row(3), std::string(80, ' '));
  EXPECT_EQ(t.TextAt(11, 4, 3), "CC ");
  // Four characters, a shadow and a face each: 4 × 2 flights, 2 ms on every row.
  EXPECT_EQ(t.timer.Delayed(), 2 * (19 * 2 + 19 * 2) + 2 * (17 * 2));
}

TEST(TitleScreen, AnEarlyKeyHurriesThePictureAndAnotherKeyIsNeeded) {
  Title title("\xDB\xDB\xDB\r\n");
  title.t.keyboard.TypeAhead("a");
  EXPECT_FALSE(title.Show());  // the script ran out: it still waits for a key
  EXPECT_EQ(title.t.timer.Delayed(), 0);
  EXPECT_EQ(title.t.TextAt(12, 2, 3), "███");

  Title again("\xDB\r\n");
  again.t.keyboard.TypeAhead("a");
  again.t.keyboard.Type("b");
  EXPECT_TRUE(again.Show());
  EXPECT_EQ(again.t.keyboard.KeysRead(), 2);
}

// The title is written in code page 437: under a code page that lacks a letter of it
// (866 has О at the byte of 437's Ä) the letter flies as its base letter; the blocks
// are the same bytes in every code page, and a letter behind a block keeps no shadow.
TEST(TitleScreen, ItsLettersFlyAsTheCodePageHasThem) {
  const struct {
    int page;
    std::string bytes;  // row 2 from column 11: the block's shadow and face, Ä's face, ü's
  } cases[] = {
      {437, "\xDB\xDB\x8E\x81\x81 "},
      {852, "\xDB\xDB\x8E\x81\x81 "},
      {866,
       "\xDB\xDB"
       "Auu "},
      {737,
       "\xDB\xDB"
       "Auu "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    Title title("\xDB\x8E \x81\r\n");
    title.t.codePage = *CodePage::Load(c.page);
    title.t.keyboard.Type("x");
    EXPECT_TRUE(title.Show());
    std::string row;
    for (int column = 11; column <= 16; ++column) {
      row += static_cast<char>(title.t.screen.CellAt(column, 2).character);
    }
    EXPECT_EQ(row, c.bytes);
  }
}

TEST(TitleScreen, AnEmptyFileShowsAnEmptyScreenAndWaits) {
  Title title("");
  title.t.keyboard.Type("x");
  EXPECT_TRUE(title.Show());
  EXPECT_TRUE(title.finished);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(title.t.Row(row), std::string(80, ' '));
}

TEST(TitleScreen, LinesBeyondTheEighteenthAreNotDrawn) {
  std::string file;
  for (char c = 'A'; c < 'A' + 20; ++c) file += std::string(1, c) + "\r\n";
  Title title(file);
  title.t.keyboard.Type("x");
  EXPECT_TRUE(title.Show());
  auto& t = title.t;
  EXPECT_EQ(t.TextAt(11, 2, 2), "AA");
  EXPECT_EQ(t.TextAt(11, 19, 2), "RR");  // the 18th line on the picture's last row
  for (int row = 20; row <= 25; ++row) EXPECT_EQ(t.Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(t.keyboard.KeysRead(), 1);
}

// A line longer than any line of a picture ends the picture: a title file of two
// gigabytes of zeros (sparse) is drawn from its first line and read no further, so the
// start is not held; a picture line of 255 characters is no such line.
TEST(TitleScreen, ALineLongerThanAnyPictureLineEndsThePicture) {
  Title huge("");
  ASSERT_EQ(truncate(huge.t.folder.File("LEXOMAT2.1ST").c_str(), int64_t{2} << 30), 0);
  huge.t.keyboard.TypeAhead("x");  // hurries the flights
  huge.t.keyboard.Type("x");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(huge.Show());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(huge.finished);

  Title longest(std::string(255, 'A') + "\r\nB\r\n");
  longest.t.keyboard.Type("x");
  EXPECT_TRUE(longest.Show());
  EXPECT_EQ(longest.t.TextAt(12, 3, 1), "B") << "the line after one of 255 characters is drawn";
  Title longer(std::string(256, 'A') + "\r\nB\r\n");
  longer.t.keyboard.Type("x");
  EXPECT_TRUE(longer.Show());
  EXPECT_NE(longer.t.TextAt(12, 3, 1), "B") << "a line of 256 characters ends the picture";
}

TEST(TitleScreen, WithoutItsFileTheProgramSaysGoodbyeAndEnds) {
  Program p;
  p.t.folder.Write("LEXOMAT2.1ST", "");
  std::remove(p.t.folder.File("LEXOMAT2.1ST").c_str());
  ASSERT_TRUE(p.Start());
  EXPECT_EQ(p.exitCode, 0);
  EXPECT_EQ(p.t.timer.Delayed(), 6000);
  EXPECT_EQ(p.t.keyboard.KeysRead(), 0);
  EXPECT_EQ(p.t.keyboard.DropUnread(), 1u);  // the key that would pass the title
  EXPECT_TRUE(p.t.screen.CursorShown());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(p.t.Row(row), std::string(80, ' '));
}

}  // namespace
}  // namespace lexomat
