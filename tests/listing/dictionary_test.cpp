// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/edit_fixture.h"
#include "support/code_page_text.h"
#include "vocab/free_memory.h"

namespace lexomat {
namespace {

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct Dictionary : testing::Editing {
  using Editing::Editing;

  bool ShowGermanForeign() {
    return Run([&] { ShowGermanForeignDictionary(t.pc, run); });
  }
  bool ShowForeignGerman() {
    return Run([&] { ShowForeignGermanDictionary(t.pc, run); });
  }

  // The words of the list window, left column then right.
  std::vector<std::string> Listed() const {
    std::vector<std::string> words;
    for (int column : {5, 42}) {
      for (int row = 5; row <= 10; ++row) {
        std::string word = Trimmed(t.TextAt(column, row, 35));
        if (!word.empty()) words.push_back(word);
      }
    }
    return words;
  }

  // The card of the marked entry: "word: meaning, meaning".
  std::string Card() const {
    std::string word = t.TextAt(4, 13, 35);
    std::string card = Trimmed(word.substr(0, word.find("║"))) + ":";
    for (int column : {4, 43}) {
      for (int row = 15; row <= 21; ++row) {
        std::string meaning = Trimmed(t.TextAt(column, row, 35));
        if (!meaning.empty()) card += (card.back() == ':' ? " " : ", ") + meaning;
      }
    }
    return card;
  }

  // Scripts a walk through the first entries of the view, noting every card, then Esc.
  void ScriptWalk(int entries) {
    for (int i = 0; i < entries; ++i) {
      t.keyboard.Then([&] { cards.push_back(Card()); });
      if (i + 1 < entries) t.keyboard.Press(Scan::Down);
    }
    t.keyboard.Type("\x1b");
  }

  std::vector<std::string> cards;
};

using Cards = std::vector<std::string>;

TEST(GermanForeignDictionary, ForeignWordsOfOneMeaningMakeOneEntry) {
  Dictionary d;
  d.Add("amare", {"lieben"});
  d.Add("diligere", {"lieben", "schätzen"});
  d.Add("aedes", {"haus"});
  d.Add("domus", {"Haus", "Heim"});
  d.t.keyboard.Then([&] {
    EXPECT_TRUE(d.t.Shows("W ö r t e r b u c h   D e u t s c h - L a t e i n"));
    EXPECT_FALSE(d.t.Shows("Wörterbuch wird erstellt"));
    EXPECT_EQ(d.Listed(), (Cards{"haus", "Heim", "lieben", "schätzen"}));
  });
  d.ScriptWalk(4);
  ASSERT_TRUE(d.ShowGermanForeign());
  EXPECT_EQ(d.cards, (Cards{"haus: aedes, domus", "Heim: domus", "lieben: amare, diligere",
                            "schätzen: diligere"}));
}

// Building the list keeps the program busy for a while in a large vocabulary: the
// display is brought up to date with the box on it before the first node is made.
TEST(GermanForeignDictionary, TheBoxReachesTheDisplayBeforeTheListIsBuilt) {
  Dictionary d;
  d.Add("amare", {"lieben"});
  const int64_t freeBefore = d.t.heap.FreeBytes();
  bool boxShownBeforeBuilding = false;
  d.t.timer.WhenDelayed([&](int milliseconds) {
    if (milliseconds == 0 && d.t.Shows("Wörterbuch wird erstellt") &&
        d.t.heap.FreeBytes() == freeBefore) {
      boxShownBeforeBuilding = true;
    }
  });
  d.t.keyboard.Then([&] { EXPECT_EQ(d.Listed(), std::vector<std::string>{"lieben"}); });
  d.t.keyboard.Type("\x1b");
  ASSERT_TRUE(d.ShowGermanForeign());
  EXPECT_TRUE(boxShownBeforeBuilding);
}

// The letter index only tells where a search begins; whatever the initials and the
// order of arrival, the view holds every meaning once, in key order.
TEST(GermanForeignDictionary, EveryInitialIsInvertedLikeTheOthers) {
  Dictionary d;
  d.Add("v1", {"Zebra", "bar", "3 Tage"});
  d.Add("v2", {"Äpfel", "Bus", "Yak"});
  d.Add("v3", {"ßx", "Apfel", "äpfel", "Öl"});
  d.Add("v4", {"Übel", "Bar", "Yak", "Ähre"});
  d.Add("v5", {"Ahorn", "Ypsilon", "Bus", "Abend", "zu"});
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.Listed(), (Cards{"3 Tage", "Abend", "Ahorn", "Apfel", "bar", "Bus", "Yak",
                                 "Ypsilon", "Zebra", "zu", "Ähre", "Äpfel"}));
  });
  d.t.keyboard.Press(Scan::End);
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.Listed(), (Cards{"Apfel", "bar", "Bus", "Yak", "Ypsilon", "Zebra", "zu", "Ähre",
                                 "Äpfel", "Öl", "Übel", "ßx"}));
    EXPECT_EQ(d.Card(), "ßx: v3");
  });
  d.t.keyboard.Press(Scan::Home);
  d.ScriptWalk(12);
  ASSERT_TRUE(d.ShowGermanForeign());
  EXPECT_EQ(d.cards, (Cards{"3 Tage: v1", "Abend: v5", "Ahorn: v5", "Apfel: v3", "bar: v1, v4",
                            "Bus: v2, v5", "Yak: v2, v4", "Ypsilon: v5", "Zebra: v1", "zu: v5",
                            "Ähre: v4", "Äpfel: v2, v3"}));
}

TEST(Dictionary, BothViewsLeaveTheVocabularyAsItWas) {
  Dictionary d;
  d.AddNumbered(20);
  d.Add("x", {"m1", "m2", "m3"});  // the inverted list has fewer entries
  d.run.list.current = d.Entry("w07");
  const int64_t freeBefore = d.t.heap.FreeBytes();

  d.t.keyboard.Press(Scan::End);
  d.t.keyboard.Type("\r");
  ASSERT_TRUE(d.ShowForeignGerman());
  d.t.keyboard.Then([&] { EXPECT_GT(freeBefore, d.t.heap.FreeBytes()); });
  d.t.keyboard.Press(Scan::End);
  d.t.keyboard.Type("\x1b");
  ASSERT_TRUE(d.ShowGermanForeign());
  EXPECT_FALSE(d.ShowGermanForeign());  // the script ends inside the view

  EXPECT_EQ(d.run.list.current, d.Entry("w07"));
  EXPECT_EQ(d.run.entryCount, 21);
  EXPECT_EQ(d.t.heap.FreeBytes(), freeBefore);
  EXPECT_EQ(d.Words().size(), 21u);
}

TEST(ForeignGermanDictionary, ShowsTheStoredVocabulary) {
  Dictionary d;
  d.Add("amicus", {"Gefährte", "Freund"}, {"amici", "m"});
  d.Add("amare", {"lieben"});
  d.t.keyboard.Then([&] {
    EXPECT_TRUE(d.t.Shows("W ö r t e r b u c h   L a t e i n - D e u t s c h"));
    EXPECT_EQ(d.Listed(), (Cards{"amare", "amicus"}));
  });
  d.ScriptWalk(2);
  ASSERT_TRUE(d.ShowForeignGerman());
  EXPECT_EQ(d.cards, (Cards{"amare: lieben", "amicus, amici, m: Freund, Gefährte"}));
}

TEST(Dictionary, AnEmptyVocabularyIsReported) {
  Dictionary d;
  ASSERT_TRUE(d.ShowForeignGerman());
  EXPECT_TRUE(d.t.Shows("Keine Vokabeln im Speicher !!"));
  ASSERT_TRUE(d.ShowGermanForeign());
  EXPECT_TRUE(d.t.Shows("Keine Vokabeln im Speicher !!"));
  EXPECT_EQ(d.t.timer.Delayed(), 6000);
}

// The free memory is tested before each vocabulary entry; a single entry with many
// meanings can still need more than the reserve.
TEST(GermanForeignDictionary, TooLittleMemoryGivesNoView) {
  struct Case {
    const char* what;
    int words, meaningsPerWord;
  } cases[] = {{"many words", 400, 1}, {"one word with many meanings", 1, 400}};
  for (const Case& c : cases) {
    Dictionary d(60000);
    for (int w = 0; w < c.words; ++w) {
      std::string word = "w" + std::to_string(1000 + w);
      d.Add(word, {});
      for (int m = 0; m < c.meaningsPerWord; ++m) {
        AddMeaning(d.t.heap, d.run.list, std::string(30, 'm') + std::to_string(10000 + w + m));
      }
    }
    // What the vocabulary leaves free, down to the reserve and a little more.
    const int64_t spare = d.t.heap.FreeBytes() - MemoryReserve - 100;
    ASSERT_GT(spare, 0) << c.what;
    ASSERT_TRUE(d.t.heap.Take(spare));
    const int64_t freeBefore = d.t.heap.FreeBytes();
    const std::vector<std::string> words = d.Words();
    d.run.list.current = d.run.list.First();

    ASSERT_TRUE(d.ShowGermanForeign()) << c.what;
    EXPECT_TRUE(d.t.Shows("Zu wenig Speicherplatz ! Auflisten der Vokabeln nicht möglich!"))
        << c.what;
    EXPECT_EQ(d.t.timer.Delayed(), 3000);
    EXPECT_EQ(d.t.heap.FreeBytes(), freeBefore);
    EXPECT_EQ(d.Words(), words);
    EXPECT_EQ(d.run.entryCount, c.words);
    EXPECT_EQ(d.run.list.current, d.run.list.First());
    d.t.heap.Give(spare);
  }
}

// Russian meanings, written in code page 866: under 866 Дно and Оно are two entries
// of the German-to-foreign dictionary; under 437 their bytes are those of äno and
// Äno, one key, and make one entry.
TEST(GermanForeignDictionary, TheKeysAreThoseOfTheCodePage) {
  for (int page : {866, 437}) {
    SCOPED_TRACE(page);
    Dictionary d;
    d.t.codePage = testing::LoadedCodePage(page);
    const CodePage& cp866 = testing::LoadedCodePage(866);
    InsertWord(d.t.heap, d.run.list, d.run.entryCount, "a");
    AddMeaning(d.t.heap, d.run.list, testing::InCodePage(cp866, "Дно"));
    InsertWord(d.t.heap, d.run.list, d.run.entryCount, "b");
    AddMeaning(d.t.heap, d.run.list, testing::InCodePage(cp866, "Оно"));
    size_t listed = 0;
    d.t.keyboard.Then([&] { listed = d.Listed().size(); });
    d.t.keyboard.Type("\x1b");
    ASSERT_TRUE(d.ShowGermanForeign());
    EXPECT_EQ(listed, page == 866 ? 2u : 1u);
  }
}

}  // namespace
}  // namespace lexomat
