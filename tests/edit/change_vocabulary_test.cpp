// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/change_vocabulary.h"

#include <gtest/gtest.h>

#include "edit/edit_fixture.h"
#include "screen/drawing.h"
#include "support/code_page_text.h"

namespace lexomat {
namespace {

using testing::Editing;

const char kClear[] = "\x19";  // Ctrl+Y empties the field
const char kRefusal[] = "Sie können nicht alle Bedeutungen einer Vokabel löschen";

bool Change(Editing& e) {
  return e.Run([&] { ChangeVocabulary(e.pc, e.run); });
}

// Every scenario leaves the command with Esc in the browser.
void LeaveBrowser(Editing& e) { e.t.keyboard.Type("\x1b"); }

TEST(ChangeVocabulary, ANewWordMovesTheEntryWithItsMeaningsAndFields) {
  struct Case {
    std::string typed;
    std::vector<std::string> words;
    std::string moved;  // where the meanings and fields of amo are afterwards
  };
  for (const Case& c : std::vector<Case>{
           {"Amo", {"amare", "amicus", "amo"}, "amo"},     // the same key: no change
           {"amas", {"amare", "amas", "amicus"}, "amas"},  // a new place in key order
           {"AMARE", {"amare", "amicus"}, "amare"},        // an existing word takes over
       }) {
    SCOPED_TRACE(c.typed);
    Editing e;
    e.Add("amare", {"gern haben"}, {"amavi"});
    e.Add("amicus", {"Freund"});
    e.Add("amo", {"lieben", "mögen"}, {"amavi", "amatum"});
    e.t.keyboard.Press(Scan::End);
    e.t.keyboard.Type("\r");
    e.t.keyboard.Type(kClear + c.typed + "\r");
    e.t.keyboard.Type("\x1b");  // no meaning chosen
    LeaveBrowser(e);
    EXPECT_TRUE(Change(e));
    EXPECT_EQ(e.Words(), c.words);
    EXPECT_EQ(e.run.entryCount, static_cast<int>(c.words.size()));
    const VocabularyEntry* moved = e.Entry(c.moved);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(Editing::Meanings(moved), (std::vector<std::string>{"lieben", "mögen"}));
    EXPECT_EQ(Editing::Fields(moved), (std::vector<std::string>{"amavi", "amatum", ""}));
    EXPECT_FALSE(e.run.inputCancelled);
  }
}

TEST(ChangeVocabulary, AnEmptyWordDeletesTheEntryAfterTheQuestion) {
  Editing e;
  e.Add("amo", {"lieben"});
  e.Add("bene", {"gut"});
  e.t.keyboard.Type("\r");
  e.t.keyboard.Type(std::string(kClear) + "\r");
  e.t.keyboard.Then([&] {
    EXPECT_TRUE(e.ShowsAt(3, 5, "Wollen Sie die Vokabel wirklich löschen ? (J/N)"));
    EXPECT_EQ(e.t.ColourAt(3, 5), LightRed);
  });
  e.t.keyboard.Type("n");
  e.t.keyboard.Type("\r");
  e.t.keyboard.Type(std::string(kClear) + "\rj");
  e.t.keyboard.Type("\r");
  e.t.keyboard.Type(std::string(kClear) + "\rJ");
  // The last entry gone, the command ends by itself.
  EXPECT_TRUE(Change(e));
  EXPECT_TRUE(e.Words().empty());
  EXPECT_EQ(e.run.entryCount, 0);
  EXPECT_TRUE(e.t.keyboard.ScriptEmpty());
}

// The vocabulary emptied word by word is no longer the file it was read from; while
// words remain, the file name stays.
TEST(ChangeVocabulary, DeletingTheLastWordForgetsTheFileName) {
  Editing e;
  e.Add("amo", {"lieben"});
  e.Add("bene", {"gut"});
  e.run.currentFileName = "LATEIN.VOK";
  e.t.keyboard.Type("\r" + std::string(kClear) + "\rj");
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.Words(), std::vector<std::string>{"bene"});
    EXPECT_EQ(e.run.currentFileName, "LATEIN.VOK");
  });
  e.t.keyboard.Type("\r" + std::string(kClear) + "\rj");
  EXPECT_TRUE(Change(e));
  EXPECT_TRUE(IsEmpty(e.run.list));
  EXPECT_EQ(e.run.entryCount, 0);
  EXPECT_EQ(e.run.currentFileName, "");
  EXPECT_TRUE(e.t.keyboard.ScriptEmpty());
}

// Twelve meanings on a card of five a column: the selection never stands on a place
// that "... ..." covers.
TEST(ChangeVocabulary, TheMeaningChoiceScrollsTheCard) {
  Editing e;
  e.Add("amo", {});
  e.AddNumberedMeanings(12);
  auto marked = [&](int column, int row, const std::string& text) {
    EXPECT_EQ(e.t.TextAt(column, row, 3), text);
    EXPECT_EQ(e.t.ColourAt(column, row), LightRed);
  };
  e.t.keyboard.Type("\r\r");
  e.t.keyboard.Then([&] {
    EXPECT_TRUE(e.ShowsAt(
        3, 5, "Suchen Sie die Bedeutung aus, die Sie ändern möchten.  -  <ESC> = Abbruch"));
    marked(4, 17, "m01");
    EXPECT_EQ(e.t.TextAt(43, 21, 7), "... ...");
  });
  for (int i = 0; i < 8; ++i) e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Then([&] {
    marked(43, 20, "m09");
    EXPECT_EQ(e.t.ColourAt(4, 17), Yellow);
  });
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 17, 7), "... ...");
    EXPECT_EQ(e.t.TextAt(43, 21, 7), "... ...");
    marked(43, 20, "m10");
  });
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 17, 7), "... ...");
    EXPECT_EQ(e.t.TextAt(4, 18, 3), "m04");
    marked(43, 20, "m11");
    EXPECT_EQ(e.t.TextAt(43, 21, 3), "m12");
  });
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Press(Scan::Down);  // the last meaning keeps the selection
  e.t.keyboard.Press(Scan::F1);    // other keys count as none
  e.t.keyboard.Type("x");
  e.t.keyboard.Then([&] { marked(43, 21, "m12"); });
  e.t.keyboard.Type("\r");
  e.t.keyboard.Then([&] {
    EXPECT_TRUE(e.ShowsAt(3, 5, "Ändern Sie die Bedeutung.    -    <ESC> = Abbruch"));
    EXPECT_EQ(e.t.screen.CursorColumn(), 46);
    EXPECT_EQ(e.t.screen.CursorRow(), 21);
  });
  e.t.keyboard.Type(std::string(kClear) + "m05\r");  // the text of another meaning: one goes
  LeaveBrowser(e);
  EXPECT_TRUE(Change(e));
  EXPECT_EQ(Editing::Meanings(e.run.list.First()).size(), 11u);
  EXPECT_EQ(Editing::Meanings(e.run.list.First()).back(), "m11");
}

// A walk down through hundreds of meanings and back up: the card follows the selection
// as it does over a few, and the meaning chosen at the end is the one edited.
TEST(ChangeVocabulary, ALongWalkThroughTheMeaningsAndBack) {
  Editing e;
  e.Add("amo", {});
  for (int i = 1; i <= 300; ++i) AddMeaning(e.t.heap, e.run.list, "b" + std::to_string(1000 + i));
  auto marked = [&](int column, int row, const std::string& text) {
    EXPECT_EQ(e.t.TextAt(column, row, 5), text);
    EXPECT_EQ(e.t.ColourAt(column, row), LightRed);
  };
  e.t.keyboard.Type("\r\r");
  for (int i = 0; i < 320; ++i) e.t.keyboard.Press(Scan::Down);  // past the last
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 17, 7), "... ...");
    EXPECT_EQ(e.t.TextAt(4, 18, 5), "b1292");
    marked(43, 21, "b1300");
  });
  for (int i = 0; i < 200; ++i) e.t.keyboard.Press(Scan::Up);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 17, 7), "... ...");
    marked(4, 18, "b1100");
    EXPECT_EQ(e.t.TextAt(43, 21, 7), "... ...");
  });
  for (int i = 0; i < 99; ++i) e.t.keyboard.Press(Scan::Up);
  e.t.keyboard.Then([&] { marked(4, 17, "b1001"); });
  for (int i = 0; i < 3; ++i) e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Then([&] { marked(4, 20, "b1004"); });
  e.t.keyboard.Type("\r" + std::string(kClear) + "z\r");
  LeaveBrowser(e);
  EXPECT_TRUE(Change(e));
  const std::vector<std::string> meanings = Editing::Meanings(e.run.list.First());
  ASSERT_EQ(meanings.size(), 300u);
  EXPECT_EQ(meanings[3], "b1005");
  EXPECT_EQ(meanings.back(), "z");
}

TEST(ChangeVocabulary, TheOnlyMeaningIsEditedAtOnceAndNotEmptied) {
  Editing e;
  e.Add("amo", {"lieben"});
  e.t.keyboard.Type("\r\r");
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.screen.CursorColumn(), 10);
    EXPECT_EQ(e.t.screen.CursorRow(), 17);
  });
  e.t.keyboard.Type(std::string(kClear) + "\r");
  e.t.keyboard.Type("\r\r");
  e.t.keyboard.Type(std::string(kClear) + "gern haben\r");
  LeaveBrowser(e);
  EXPECT_TRUE(Change(e));
  EXPECT_TRUE(e.pauses.PausedOn("║ " + std::string(kRefusal) + " "));
  EXPECT_EQ(e.pauses.Delayed(), 3000);
  EXPECT_EQ(Editing::Meanings(e.run.list.First()), std::vector<std::string>{"gern haben"});
}

TEST(ChangeVocabulary, AnEntryWithoutMeaningsIsOfferedAnEmptyOne) {
  Editing e;
  e.Add("amo", {});
  e.t.keyboard.Type("\r\r\r");  // left empty: nothing changes
  e.t.keyboard.Type("\r\r");
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.screen.CursorColumn(), 4);
    EXPECT_EQ(e.t.screen.CursorRow(), 17);
  });
  e.t.keyboard.Type("lieben\r");
  LeaveBrowser(e);
  EXPECT_TRUE(Change(e));
  EXPECT_EQ(Editing::Meanings(e.run.list.First()), std::vector<std::string>{"lieben"});
  EXPECT_EQ(e.pauses.Delayed(), 0);
}

TEST(ChangeVocabulary, EscAtTheFirstExtraFieldTakesTheFieldsAway) {
  Editing e;
  e.run.settings.ExtendedQuery = true;
  e.run.settings.ExtraCaptions = {"Perfekt", "Supinum", ""};
  e.Add("amo", {"lieben"}, {"amavi", "amatum"});
  e.Add("bene", {"gut"}, {"melius"});
  e.t.keyboard.Type("\r\r");
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(27, 5, 5), "amavi"); });
  e.t.keyboard.Type("\r");
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(27, 5, 6), "amatum"); });
  e.t.keyboard.Type(std::string(kClear) + "\r\x1b");
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Type("\r\r\x1b\x1b");
  LeaveBrowser(e);
  EXPECT_TRUE(Change(e));
  EXPECT_EQ(Editing::Fields(e.Entry("amo")), (std::vector<std::string>{"amavi", "", ""}));
  EXPECT_EQ(e.Entry("bene")->extraFields, nullptr);
}

// A change that needs a node the heap cannot hold is refused; nothing is lost.
TEST(ChangeVocabulary, AFullHeapRefusesTheChange) {
  // amo takes 16 bytes, lieben 11 and mögen 10: the heap is full.
  Editing e(37);
  e.Add("amo", {"lieben", "mögen"});
  e.t.keyboard.Type("\r" + std::string(kClear) + "amas\r");
  e.t.keyboard.Type("\r\r\r" + std::string(kClear) + "gern haben\r");
  LeaveBrowser(e);
  EXPECT_TRUE(Change(e));
  EXPECT_EQ(e.pauses.shown.size(), 2u);
  for (const std::string& screen : e.pauses.shown) {
    EXPECT_NE(screen.find("Achtung ! Speicherplatz reicht nicht ! Änderung wird abgebrochen !"),
              std::string::npos);
  }
  EXPECT_EQ(e.Words(), std::vector<std::string>{"amo"});
  EXPECT_EQ(e.run.entryCount, 1);
  EXPECT_EQ(Editing::Meanings(e.run.list.First()), (std::vector<std::string>{"lieben", "mögen"}));
}

TEST(ChangeVocabulary, AnEmptyVocabularyIsReported) {
  Editing e;
  e.run.inputCancelled = true;
  EXPECT_TRUE(Change(e));
  EXPECT_TRUE(e.t.Shows("Achtung! Keine Vokabeln im Speicher"));
  EXPECT_EQ(e.pauses.Delayed(), 3000);
  EXPECT_FALSE(e.run.inputCancelled);
}

// Russian texts, written in code page 866. A word whose key is the old one's is no
// change: under 437 the bytes of Дно and Оно are those of äno and Äno, one key, and
// the word stays; under 866 they are two words and the entry moves.
TEST(ChangeVocabulary, AWordOfTheSameKeyInTheCodePageIsNoChange) {
  const CodePage& cp866 = testing::LoadedCodePage(866);
  for (int page : {866, 437}) {
    SCOPED_TRACE(page);
    Editing e;
    e.t.codePage = testing::LoadedCodePage(page);
    InsertWord(e.t.heap, e.run.list, e.run.entryCount, testing::InCodePage(cp866, "Дно"));
    AddMeaning(e.t.heap, e.run.list, "m");
    e.t.keyboard.Type("\r" + std::string(kClear) + testing::InCodePage(cp866, "Оно") + "\r");
    e.t.keyboard.Type("\r");  // the meaning as it was
    LeaveBrowser(e);
    EXPECT_TRUE(Change(e));
    ASSERT_EQ(e.run.entryCount, 1);
    EXPECT_EQ(testing::ReadInCodePage(cp866, e.run.list.First()->word),
              page == 866 ? "Оно" : "Дно");
    EXPECT_EQ(Editing::Meanings(e.run.list.First()), std::vector<std::string>{"m"});
  }
}

// Under 866 Дно and Оно are two meanings; Оно changed to Дно leaves Дно alone.
TEST(ChangeVocabulary, AMeaningChangedToAnotherOfTheCodePageLeavesThatOne) {
  const CodePage& cp866 = testing::LoadedCodePage(866);
  Editing e;
  e.t.codePage = cp866;
  InsertWord(e.t.heap, e.run.list, e.run.entryCount, "x");
  AddMeaning(e.t.heap, e.run.list, testing::InCodePage(cp866, "Оно"));
  AddMeaning(e.t.heap, e.run.list, testing::InCodePage(cp866, "Дно"));
  e.t.keyboard.Type("\r\r");  // the entry, its word as it was
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Type("\r" + std::string(kClear) + testing::InCodePage(cp866, "Дно") + "\r");
  LeaveBrowser(e);
  EXPECT_TRUE(Change(e));
  std::vector<std::string> meanings;
  for (const Meaning* m = e.run.list.First()->meanings; m != nullptr; m = m->next)
    meanings.push_back(testing::ReadInCodePage(cp866, m->text));
  EXPECT_EQ(meanings, std::vector<std::string>{"Дно"});
}
}  // namespace
}  // namespace lexomat
