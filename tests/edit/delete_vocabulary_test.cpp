// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/delete_vocabulary.h"

#include <gtest/gtest.h>

#include "edit/edit_fixture.h"
#include "screen/drawing.h"

namespace lexomat {
namespace {

using testing::Editing;

bool Delete(Editing& e) {
  return e.Run([&] { DeleteVocabulary(e.pc, e.run); });
}

TEST(DeleteVocabulary, TheFirstEntryStandsForDeletingEverything) {
  Editing e;
  e.Add("amo", {"lieben"});
  e.Add("bene", {"gut"});
  e.run.currentFileName = "LATEIN.VOK";
  e.t.keyboard.Then([&] {
    EXPECT_TRUE(e.t.Shows("V o k a b e l   l ö s c h e n"));
    EXPECT_TRUE(e.ShowsAt(3, 5, "Suchen Sie die zu löschende Vokabel aus :"));
    EXPECT_EQ(e.t.ColourAt(3, 5), Magenta);
    EXPECT_TRUE(e.ShowsAt(5, 8, "*****"));
    EXPECT_EQ(e.t.ColourAt(5, 8), LightRed);
    EXPECT_TRUE(e.ShowsAt(4, 17, "Alle Vokabeln löschen"));
    EXPECT_EQ(e.run.entryCount, 3);
  });
  e.t.keyboard.Type("\r");
  e.t.keyboard.Then([&] {
    EXPECT_TRUE(e.ShowsAt(3, 5, "Wollen Sie wirklich alle Vokabeln löschen ? (J/N)"));
    EXPECT_EQ(e.t.ColourAt(3, 5), LightRed);
  });
  e.t.keyboard.Type("j");
  EXPECT_TRUE(Delete(e));
  EXPECT_TRUE(IsEmpty(e.run.list));
  EXPECT_EQ(e.run.entryCount, 0);
  EXPECT_EQ(e.run.currentFileName, "");
}

// An extended key as the keyboard gives it.
std::string Key(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Whatever the user does, the list afterwards holds what it held, less the one entry
// deleted, also with words that sort before "*****".
TEST(DeleteVocabulary, TheDeleteAllEntryNeverStays) {
  struct Case {
    std::string keys;
    std::vector<std::string> words;
  };
  const std::vector<std::string> all = {" blank", "(paren", "amo", "bene"};
  for (const Case& c : std::vector<Case>{
           {"\x1b", all},
           {Key(Scan::Down) + Key(Scan::Down) + "\rn", all},  // no to deleting everything
           {Key(Scan::Down) + "\rN", all},
           {"\rj", {"(paren", "amo", "bene"}},
           {"a\rj", {" blank", "(paren", "bene"}},
           {Key(Scan::End) + "\rY", {" blank", "(paren", "amo"}},
       }) {
    Editing e;
    for (const std::string& word : all) e.Add(word, {"x"});
    e.run.currentFileName = "LATEIN.VOK";
    e.t.keyboard.Type(c.keys);
    EXPECT_TRUE(Delete(e));
    EXPECT_EQ(e.Words(), c.words) << c.keys;
    EXPECT_EQ(e.run.entryCount, static_cast<int>(c.words.size())) << c.keys;
    EXPECT_EQ(e.run.currentFileName, "LATEIN.VOK");
  }
}

TEST(DeleteVocabulary, DeletingTheOnlyWordForgetsTheFileName) {
  Editing e;
  e.Add("amo", {"lieben"});
  e.run.currentFileName = "LATEIN.VOK";
  e.t.keyboard.Press(Scan::Down);
  e.t.keyboard.Type("\r");
  e.t.keyboard.Then(
      [&] { EXPECT_TRUE(e.ShowsAt(3, 5, "Wollen Sie diese Vokabel wirklich löschen ? (J/N)")); });
  e.t.keyboard.Type("j");
  EXPECT_TRUE(Delete(e));
  EXPECT_TRUE(IsEmpty(e.run.list));
  EXPECT_EQ(e.run.entryCount, 0);
  EXPECT_EQ(e.run.currentFileName, "");
}

// A word "*****" that the user typed is an ordinary word: it gets no meaning of the
// command's, does not stand for deleting everything and is not taken away at the end.
TEST(DeleteVocabulary, TheUsersOwnStarsAreTheirs) {
  struct Case {
    std::string keys;
    std::vector<std::string> words;
  };
  for (const Case& c : std::vector<Case>{
           {"\x1b", {"*****", "amo"}},
           {"\rn", {"*****", "amo"}},
           {Key(Scan::Down) + "\rn", {"*****", "amo"}},
           {Key(Scan::Down) + "\rj", {"amo"}},
       }) {
    Editing e;
    e.Add("amo", {"lieben"});
    e.Add("*****", {"Sterne"});
    e.t.keyboard.Then([&] {
      EXPECT_TRUE(e.ShowsAt(4, 17, "Alle Vokabeln löschen"));
      EXPECT_TRUE(e.ShowsAt(5, 9, "*****"));
      EXPECT_EQ(e.run.entryCount, 3);
    });
    e.t.keyboard.Press(Scan::Down);
    e.t.keyboard.Then([&] { EXPECT_TRUE(e.ShowsAt(4, 17, "Sterne    ")); });
    e.t.keyboard.Press(Scan::Up);
    e.t.keyboard.Type(c.keys);
    EXPECT_TRUE(Delete(e));
    EXPECT_EQ(e.Words(), c.words) << c.keys;
    EXPECT_EQ(e.run.entryCount, static_cast<int>(c.words.size()));
    if (const VocabularyEntry* stars = e.Entry("*****")) {
      EXPECT_EQ(Editing::Meanings(stars), std::vector<std::string>{"Sterne"});
    }
  }
}

// Without room for the entry "*****" and its meaning, one word can still be deleted.
TEST(DeleteVocabulary, AFullHeapStillDeletesOneWord) {
  // amo with lieben takes 27 bytes; "*****" takes 18, its meaning 26.
  for (int64_t heapSize : {27, 27 + 18}) {
    Editing e(heapSize);
    e.Add("amo", {"lieben"});
    e.t.keyboard.Then([&] { EXPECT_TRUE(e.ShowsAt(5, 8, "amo  ")); });
    e.t.keyboard.Type("\rj");
    EXPECT_TRUE(Delete(e));
    EXPECT_TRUE(IsEmpty(e.run.list));
    EXPECT_EQ(e.run.entryCount, 0);
    EXPECT_EQ(e.t.heap.FreeBytes(), heapSize);
  }
}

TEST(DeleteVocabulary, AnEmptyVocabularyIsReported) {
  Editing e;
  EXPECT_TRUE(Delete(e));
  EXPECT_TRUE(e.t.Shows("Keine Vokabeln im Speicher !!"));
  EXPECT_EQ(e.pauses.Delayed(), 3000);
  EXPECT_TRUE(IsEmpty(e.run.list));
}

}  // namespace
}  // namespace lexomat
