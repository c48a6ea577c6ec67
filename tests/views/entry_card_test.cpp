// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/entry_card.h"

#include <gtest/gtest.h>

#include "edit/edit_fixture.h"

namespace lexomat {
namespace {

using testing::Editing;

// The word box stands on the meanings box; where the lines meet on row top + 2 the
// corners join, whatever its width and whether a second column of meanings is open.
TEST(EntryCard, WordBoxJoinsTheMeaningsBox) {
  struct Case {
    std::string word;
    std::string field;
    int meanings;
    int width;
    std::string atWidth, at40, at79;
  };
  const std::string word35(35, 'a');
  const std::string field35(35, 'f');
  for (const Case& c : std::vector<Case>{
           {"amo", "", 1, 30, "╩", "╗", " "},
           {"amo", "", 12, 30, "╩", "╦", "╗"},
           {word35, "", 1, 40, "╣", "╣", " "},
           {word35, "", 12, 40, "╬", "╬", "╗"},
           {"amo", field35, 1, 45, "╝", "╦", " "},
           {"amo", field35, 12, 45, "╩", "╦", "╗"},
       }) {
    Editing e;
    e.Add(c.word, {}, {c.field});
    e.AddNumberedMeanings(c.meanings);
    ShowEntry(e.pc, e.run, 7, 21, 1, e.run.list);
    SCOPED_TRACE(c.word + " " + c.field + " " + std::to_string(c.meanings));
    EXPECT_EQ(e.t.CharAt(2, 7), "╔");
    EXPECT_EQ(e.t.CharAt(c.width, 7), "╗");
    EXPECT_EQ(e.t.CharAt(2, 9), "╠");
    EXPECT_EQ(e.t.CharAt(c.width, 9), c.atWidth);
    EXPECT_EQ(e.t.CharAt(40, 9), c.at40);
    EXPECT_EQ(e.t.CharAt(79, 9), c.at79);
    EXPECT_EQ(e.t.CharAt(40, 21), c.meanings > 11 ? "╩" : "╝");
  }
}

// A word box cut at column 79 over two columns of meanings: its bottom-right corner
// is the second box's top-right corner, which joins the line going down.
TEST(EntryCard, AWordBoxAsWideAsTheCardJoinsTheSecondColumn) {
  Editing e;
  e.Add(std::string(35, 'w'), {}, {std::string(35, 'x'), std::string(35, 'y')});
  e.AddNumberedMeanings(12);
  ShowEntry(e.pc, e.run, 7, 21, 1, e.run.list);
  std::string joint = " ╠";
  for (int i = 0; i < 37; ++i) joint += "═";
  joint += "╦";
  for (int i = 0; i < 38; ++i) joint += "═";
  EXPECT_EQ(e.t.Row(9), joint + "╣ ");
  EXPECT_EQ(e.t.TextAt(79, 7, 1) + e.t.TextAt(79, 10, 1) + e.t.TextAt(79, 21, 1), "╗║╝");
}

TEST(EntryCard, ALongWordKeepsOnlyTheFieldsThatFit) {
  Editing e;
  const std::string word(35, 'w');
  e.Add(word, {"lieben"}, {std::string(35, 'x'), std::string(35, 'y'), std::string(35, 'z')});
  EXPECT_TRUE(ShowEntry(e.pc, e.run, 7, 21, 1, e.run.list));
  // W = 35 + 5 + 3 × 37 = 151, drawn as 79.
  EXPECT_EQ(e.t.CharAt(79, 7), "╗");
  EXPECT_EQ(e.t.CharAt(79, 9), "╝");
  EXPECT_EQ(e.t.CharAt(40, 9), "╦");
  EXPECT_EQ(e.t.TextAt(1, 8, 80), " ║ " + word + ", " + std::string(35, 'x') + "   ║ ");
  EXPECT_EQ(e.t.ColourAt(75, 8), LightRed);
  EXPECT_EQ(e.t.TextAt(4, 10, 6), "lieben");
  EXPECT_EQ(e.t.ColourAt(4, 10), Yellow);
}

// A field fits when its text ends before column 78: after ", eins" (column 45) one of
// 31 characters does, one of 32 does not.
TEST(EntryCard, AShortFieldAfterOneThatDoesNotFitIsWritten) {
  struct Case {
    std::string_view fields[3];
    std::string row;
  };
  const std::string w35(35, 'w'), y32(32, 'y'), y35(35, 'y'), z31(31, 'z');
  const Case cases[] = {
      {{"eins", y35, "drei"}, w35 + ", eins, drei "},
      {{"eins", y32, z31}, w35 + ", eins, " + z31 + " "},
  };
  for (const Case& c : cases) {
    Editing e;
    e.Add(w35, {"lieben"}, {c.fields[0], c.fields[1], c.fields[2]});
    ShowEntry(e.pc, e.run, 7, 21, 1, e.run.list);
    EXPECT_EQ(e.t.TextAt(4, 8, static_cast<int>(c.row.size())), c.row) << c.fields[1];
  }
}

TEST(EntryCard, TwentyThreeMeaningsShowTwentyTwoAndGoOn) {
  Editing e;
  e.Add("amo", {});
  e.AddNumberedMeanings(23);
  EXPECT_FALSE(ShowEntry(e.pc, e.run, 7, 21, 1, e.run.list));
  EXPECT_EQ(e.t.TextAt(4, 10, 3), "m01");
  EXPECT_EQ(e.t.TextAt(4, 20, 3), "m11");
  EXPECT_EQ(e.t.TextAt(43, 10, 3), "m12");
  EXPECT_EQ(e.t.TextAt(43, 19, 3), "m21");
  // "... ..." covers the beginning of the 22nd.
  EXPECT_EQ(e.t.TextAt(42, 20, 28), " ... ..." + std::string(19, ' ') + " ");
  EXPECT_FALSE(e.t.Shows("m22"));
  EXPECT_FALSE(e.t.Shows("m23"));
}

TEST(EntryCard, ACardStartingLaterCoversItsFirstPlace) {
  Editing e;
  e.Add("amo", {});
  e.AddNumberedMeanings(12);
  EXPECT_TRUE(ShowEntry(e.pc, e.run, 14, 22, 3, e.run.list));
  EXPECT_EQ(e.t.TextAt(2, 17, 28), "║... ..." + std::string(19, ' ') + " ");
  EXPECT_EQ(e.t.TextAt(4, 18, 3), "m04");
  EXPECT_EQ(e.t.TextAt(43, 21, 3), "m12");
}

TEST(EntryCard, AnEntryWithoutMeaningsShowsAnEmptyBox) {
  Editing e;
  e.Add("amo", {});
  EXPECT_TRUE(ShowEntry(e.pc, e.run, 14, 22, 1, e.run.list));
  EXPECT_EQ(e.t.TextAt(4, 15, 3), "amo");
  EXPECT_EQ(e.t.Row(17), " ║" + std::string(37, ' ') + "║" + std::string(40, ' '));
  EXPECT_EQ(e.t.CharAt(40, 22), "╝");
}

}  // namespace
}  // namespace lexomat
