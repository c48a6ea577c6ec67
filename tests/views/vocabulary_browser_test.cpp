// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/vocabulary_browser.h"

#include <gtest/gtest.h>

#include "edit/edit_fixture.h"
#include "screen/drawing.h"

namespace lexomat {
namespace {

using testing::Editing;

// The layout of the change and delete commands: ten words a page, five a column.
bool Browse(Editing& e) {
  return e.Run([&] { BrowseVocabulary(e.pc, e.run, e.run.list, 7, 13, 22); });
}

// The word at place i (0 to 9) of the page.
std::string PageWord(const Editing& e, int i) { return e.t.TextAt(i < 5 ? 5 : 42, 8 + i % 5, 3); }

int PageColour(const Editing& e, int i) { return e.t.ColourAt(i < 5 ? 5 : 42, 8 + i % 5); }

TEST(VocabularyBrowser, PageDownMarksTheBottomThenTurnsThePage) {
  Editing e;
  e.AddNumbered(25);
  e.run.list.current = e.Entry("w20");  // every call starts at the first entry
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "w01");
    EXPECT_EQ(PageColour(e, 0), LightRed);
    EXPECT_EQ(PageColour(e, 1), Cyan);
    EXPECT_EQ(PageWord(e, 9), "w10");
    EXPECT_EQ(e.t.TextAt(4, 15, 3), "w01");  // the card of the marked entry
  });
  e.t.keyboard.Press(Scan::PgDn);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "w01");
    EXPECT_EQ(PageColour(e, 9), LightRed);
  });
  e.t.keyboard.Press(Scan::PgDn);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "w10");
    EXPECT_EQ(PageWord(e, 9), "w19");
    EXPECT_EQ(PageColour(e, 9), LightRed);
    EXPECT_EQ(e.t.TextAt(4, 17, 3), "m19");
  });
  e.t.keyboard.Press(Scan::Up);
  e.t.keyboard.Press(Scan::PgUp);  // marks the top of the page
  e.t.keyboard.Press(Scan::PgUp);  // turns back by nine
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "w01");
    EXPECT_EQ(PageColour(e, 0), LightRed);
  });
  e.t.keyboard.Press(Scan::End);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "w16");
    EXPECT_EQ(PageWord(e, 9), "w25");
  });
  e.t.keyboard.Press(Scan::Down);  // the last entry stays
  e.t.keyboard.Type("\r");
  EXPECT_TRUE(Browse(e));
  EXPECT_EQ(e.Current(), "w25");
  EXPECT_FALSE(e.run.inputCancelled);
}

TEST(VocabularyBrowser, MovingPastTheEdgeOfThePageScrollsByOne) {
  Editing e;
  e.AddNumbered(12);
  for (int i = 0; i < 10; ++i) e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "w02");
    EXPECT_EQ(PageWord(e, 9), "w11");
    EXPECT_EQ(PageColour(e, 9), LightRed);
  });
  for (int i = 0; i < 10; ++i) e.t.keyboard.Press(Scan::Up);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "w01");
    EXPECT_EQ(PageColour(e, 0), LightRed);
  });
  e.t.keyboard.Press(Scan::Up);  // the first entry stays
  e.t.keyboard.Type("\r");
  EXPECT_TRUE(Browse(e));
  EXPECT_EQ(e.Current(), "w01");
}

TEST(VocabularyBrowser, ALetterJumpFillsThePage) {
  Editing e;
  e.AddNumbered(12, "a");
  e.Add("m1", {"x"});
  e.Add("m2", {"x"});
  e.Add("z1", {"x"});
  e.t.keyboard.Type("m");
  e.t.keyboard.Then([&] {
    // The list ends two entries after m1: the page reaches back to fill itself.
    EXPECT_EQ(PageWord(e, 0), "a06");
    EXPECT_EQ(e.t.TextAt(42, 10, 2), "m1");
    EXPECT_EQ(e.t.ColourAt(42, 10), LightRed);
    EXPECT_EQ(e.t.TextAt(42, 12, 2), "z1");
  });
  e.t.keyboard.Type("b");  // no word begins with b: the next one after it
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.ColourAt(42, 10), LightRed); });
  e.t.keyboard.Type("A");
  e.t.keyboard.Then([&] {
    EXPECT_EQ(PageWord(e, 0), "a01");
    EXPECT_EQ(PageColour(e, 0), LightRed);
  });
  e.t.keyboard.Type("Z\r");
  EXPECT_TRUE(Browse(e));
  EXPECT_EQ(e.Current(), "z1");

  Editing few;
  few.Add("amo", {"x"});
  few.Add("bene", {"x"});
  few.t.keyboard.Type("q");  // beyond every first letter: the last entry
  few.t.keyboard.Then([&] {
    EXPECT_EQ(few.t.TextAt(5, 9, 4), "bene");
    EXPECT_EQ(few.t.ColourAt(5, 9), LightRed);
    EXPECT_EQ(few.t.CharAt(40, 7), "╗");  // the entries fit in one column
  });
  few.t.keyboard.Type("\r");
  EXPECT_TRUE(Browse(few));
  EXPECT_EQ(few.Current(), "bene");
}

// Codes are discarded until one the browser knows: after an unknown extended key a
// plain H is taken for the scan code of Up, not for the letter.
TEST(VocabularyBrowser, AfterAnUnknownExtendedKeyHCountsAsUp) {
  Editing e;
  for (const char* word : {"a1", "b1", "c1", "h1"}) e.Add(word, {"x"});
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Press(Scan::F1);
  e.t.keyboard.Type("H");
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.ColourAt(5, 9), LightRed); });
  e.t.keyboard.Type("\x1b");
  EXPECT_TRUE(Browse(e));
  EXPECT_EQ(e.Current(), "b1");
  EXPECT_TRUE(e.run.inputCancelled);
}

TEST(VocabularyBrowser, LeftAndRightPageTheCardOtherKeysResetIt) {
  Editing e;
  e.Add("amo", {});
  e.AddNumberedMeanings(12);
  e.Add("bene", {"gut"});
  e.t.keyboard.Press(Scan::Left);  // already at the first meaning
  e.t.keyboard.Press(Scan::Right);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 17, 7), "... ...");
    EXPECT_EQ(e.t.TextAt(4, 18, 3), "m03");
    EXPECT_EQ(e.t.TextAt(43, 21, 7), "... ...");
  });
  e.t.keyboard.Press(Scan::Right);
  e.t.keyboard.Press(Scan::Right);  // the last meaning shows already
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(4, 18, 3), "m04");
    EXPECT_EQ(e.t.TextAt(43, 21, 3), "m12");
  });
  e.t.keyboard.Press(Scan::Left);
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(4, 18, 3), "m03"); });
  e.t.keyboard.Type("a");
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(4, 17, 3), "m01"); });
  e.t.keyboard.Type("\r");
  EXPECT_TRUE(Browse(e));
}

// Paging the card along hundreds of meanings and back shows them as paging along a
// few does.
TEST(VocabularyBrowser, TheCardPagesAlongHundredsOfMeaningsAndBack) {
  Editing e;
  e.Add("amo", {});
  for (int i = 1; i <= 300; ++i) AddMeaning(e.t.heap, e.run.list, "b" + std::to_string(1000 + i));
  for (int i = 0; i < 400; ++i) e.t.keyboard.Press(Scan::Right);  // beyond the last
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 17, 7), "... ...");
    EXPECT_EQ(e.t.TextAt(4, 18, 5), "b1292");
    EXPECT_EQ(e.t.TextAt(43, 21, 5), "b1300");
  });
  for (int i = 0; i < 150; ++i) e.t.keyboard.Press(Scan::Left);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(4, 18, 5), "b1142");
    EXPECT_EQ(e.t.TextAt(43, 20, 5), "b1149");
    EXPECT_EQ(e.t.TextAt(43, 21, 7), "... ...");
  });
  for (int i = 0; i < 200; ++i) e.t.keyboard.Press(Scan::Left);
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(4, 17, 5), "b1001"); });
  e.t.keyboard.Type("\r");
  EXPECT_TRUE(Browse(e));
}

TEST(VocabularyBrowser, AnEmptyListIsReported) {
  Editing e;
  EXPECT_TRUE(Browse(e));
  EXPECT_TRUE(e.t.Shows("Keine Vokabeln im Speicher !!"));
  EXPECT_EQ(e.pauses.Delayed(), 3000);
  EXPECT_TRUE(e.run.inputCancelled);
}

}  // namespace
}  // namespace lexomat
