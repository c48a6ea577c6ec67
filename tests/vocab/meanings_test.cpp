// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/meanings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/code_page_text.h"
#include "vocab/comparison_key.h"
#include "vocabulary_store.h"

namespace lexomat {
namespace {

using ::testing::ElementsAre;
using testing::InCodePage;
using testing::LoadedCodePage;
using testing::ReadInCodePage;
using testing::Texts;
using testing::VocabularyStore;

// Checks how meanings are added to a word, copied, found and removed, and that all of it goes by
// comparison keys, not by the texts as written. Most tests fill a store through its current entry
// and compare both the texts left and the heap bytes used, where a meaning costs 5 bytes and its
// characters. The search tests chain nodes by hand instead, to get orders and duplicates that
// adding would not produce. The last test repeats the operations under two code pages, because the
// page decides which texts share a key.
TEST(AddMeaning, KeepsKeyOrderAndTheTextFirstAdded) {
  VocabularyStore s{"amare"};
  const int64_t entryBytes = s.Used();
  for (const char* m :
       {"lieben", "Liebe", "liebe", "Apfel", "zart", "Ärger", "LIEBEN", "apfel", "ärger", "ZART"}) {
    s.Add(m);
  }
  // Ten texts fold to five keys. LIEBE comes before LIEBEN as its prefix, and Ärger comes last
  // because the byte of Ä is above that of Z.
  EXPECT_THAT(Texts(s.list.current->meanings),
              ElementsAre("Apfel", "Liebe", "lieben", "zart", "Ärger"));
  // Five meanings at 5 bytes each, then the lengths of the texts kept. Ärger counts 5, since an
  // umlaut is one byte in the code page.
  EXPECT_EQ(s.Used() - entryBytes, 5 * 5 + 5 + 5 + 6 + 4 + 5);
}

TEST(AddMeaning, GoesToTheCurrentEntryCutTo35Characters) {
  const std::string prefix(35, 'm');
  VocabularyStore s{"amare", "amo"};
  // The current entry is set by hand, so the additions must follow it and leave amo without
  // meanings.
  s.list.current = s.Entry("amare");
  s.Add(prefix + "1");
  // This differs from the text before only in character 36. Once cut, the two have the same key,
  // and the second is dropped.
  s.Add(prefix + "2");
  EXPECT_THAT(Texts(s.Entry("amare")->meanings), ElementsAre(prefix));
  EXPECT_EQ(s.Entry("amo")->meanings, nullptr);
}

TEST(CopyMeanings, BuildsAnIndependentListInTheSameOrder) {
  VocabularyStore s{"amo"};
  EXPECT_EQ(CopyMeanings(s.heap, nullptr), nullptr);
  for (const char* m : {"lieben", "gern haben", "mögen"}) s.Add(m);
  const int64_t used = s.Used();

  Meaning* copy = CopyMeanings(s.heap, s.list.current->meanings);
  EXPECT_THAT(Texts(copy), ElementsAre("gern haben", "lieben", "mögen"));
  EXPECT_NE(copy, s.list.current->meanings);
  // Three meanings at 5 bytes, then 6 + 5 characters for lieben and mögen and 10 for gern haben:
  // the copy shares no node with the original.
  EXPECT_EQ(s.Used() - used, 15 + 11 + 10);

  // Takes the pointer by reference and nulls it. The original must survive, which it would not if
  // the copy pointed into it.
  ClearMeanings(s.heap, copy);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(s.Used(), used);
  EXPECT_THAT(Texts(s.list.current->meanings), ElementsAre("gern haben", "lieben", "mögen"));
}

// A list out of key order, built by hand: the searches must not stop on the order.
struct Unsorted {
  // The first node holds the address of this one, so a copied struct would still point into the
  // one it was copied from.
  Meaning last{nullptr, "apfel"};
  Meaning first{&last, "zart"};
};

// With zart in front of apfel, a search that gave up at the first greater key would miss "Apfel".
// The last case has 36 characters and still matches a stored 35, so the text sought is cut as
// well.
TEST(FindMeaning, ComparesKeysAndWalksTheWholeList) {
  Unsorted m;
  const std::string prefix(35, 'z');
  Meaning longText{nullptr, prefix};
  struct Case {
    const Meaning* list;
    std::string text;
    bool found;
  } cases[] = {
      {&m.first, "ZART", true}, {&m.first, "Apfel", true}, {&m.first, "Äpfel", false},
      {&m.first, "", false},    {nullptr, "zart", false},  {&longText, prefix + "!", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindMeaning(c.list, c.text, CodePage::Pc437()), c.found) << c.text;
}

TEST(WordHasMeaning, LooksAtTheFirstEntryWithTheKeyFromTheStart) {
  Unsorted zebraMeanings;
  Meaning amoMeaning{nullptr, "lieben"};
  Meaning lateAmoMeaning{nullptr, "hassen"};
  // amo again after zebra: only the first amo counts.
  VocabularyEntry lateAmo{nullptr, &lateAmoMeaning, nullptr, "amo"};
  // Each entry points to the next, so the chain is built from its end: zebra, amo, lateAmo.
  VocabularyEntry amo{&lateAmo, &amoMeaning, nullptr, "amo"};
  VocabularyEntry zebra{&amo, &zebraMeanings.first, nullptr, "zebra"};
  struct Case {
    const VocabularyEntry* start;
    const char* word;
    const char* meaning;
    bool has;
  } cases[] = {
      {&zebra, "AMO", "LIEBEN", true},   {&zebra, "amo", "hassen", false},
      {&zebra, "Zebra", "apfel", true},  {&amo, "zebra", "zart", false},
      {&zebra, "amas", "lieben", false}, {&lateAmo, "amo", "hassen", true},
      {nullptr, "amo", "lieben", false},
  };
  // "hassen" is not found from zebra, because the search settles on the first amo, but it is found
  // when the start is lateAmo itself. Starting at amo, zebra lies behind and is not seen.
  for (const Case& c : cases) {
    EXPECT_EQ(WordHasMeaning(c.start, c.word, c.meaning, CodePage::Pc437()), c.has)
        << c.word << " " << c.meaning;
  }
}

TEST(RemoveMeaning, RemovesTheFirstMeaningWithTheKey) {
  struct Case {
    const char* text;
    std::vector<std::string> left;
  } cases[] = {
      {"A", {"b", "c"}},
      {"b", {"a", "c"}},
      {"C", {"a", "b"}},
      {"x", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    VocabularyStore s{"amo"};
    for (const char* m : {"a", "b", "c"}) s.Add(m);
    const int64_t used = s.Used();
    RemoveMeaning(s.heap, s.list.current->meanings, c.text, CodePage::Pc437());
    EXPECT_EQ(Texts(s.list.current->meanings), c.left) << c.text;
    // A one-letter meaning takes 5 + 1 bytes, so one removal gives back 6, and the unknown "x"
    // gives back 0.
    EXPECT_EQ(used - s.Used(), 6 * int64_t(3 - c.left.size())) << c.text;
  }
}

TEST(RemoveMeaning, OfTheOnlyMeaningLeavesNone) {
  VocabularyStore s{"amo"};
  s.Add("lieben");
  RemoveMeaning(s.heap, s.list.current->meanings, "Lieben", CodePage::Pc437());
  EXPECT_EQ(s.list.current->meanings, nullptr);
  // What remains is the entry alone, 13 bytes and the 3 letters of amo; the 5 + 6 bytes of lieben
  // are released.
  EXPECT_EQ(s.Used(), 13 + 3);
}

// Meanings in Russian, written in code page 866, in a list of each code page: under
// 866 Дно and Оно are two meanings, under 437 their bytes are those of äno and Äno,
// one key, and the one first added stays. Finding, asking and removing go by the same
// keys.
TEST(Meanings, KeysAreThoseOfTheCodePage) {
  const CodePage& cp866 = LoadedCodePage(866);
  const struct {
    const CodePage& page;
    std::vector<std::string> meanings;  // read in code page 866
    std::vector<std::string> left;      // after Дно is removed
    bool firstWordHasB;                 // Дно's entry, found by the key of Оно, has B
  } cases[] = {
      {cp866, {"Дно", "Оно"}, {"Оно"}, false},
      {CodePage::Pc437(), {"Оно"}, {}, true},
  };
  // Reads the bytes as code page 866 whatever page the list uses, so both cases can state what
  // they expect in Cyrillic.
  const auto read = [&](const Meaning* first) {
    std::vector<std::string> texts;
    for (const Meaning* m = first; m != nullptr; m = m->next)
      texts.push_back(ReadInCodePage(cp866, m->text));
    return texts;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page.Number());
    // Adding takes the code page from the list, while finding and removing are handed one, so both
    // must be the same page for the keys to agree.
    VocabularyStore s(c.page);
    InsertWord(s.heap, s.list, s.count, InCodePage(cp866, "слово"));
    // Оно goes in first: under 437 it is the text that stays, and under 866 Дно must still be
    // placed before it.
    AddMeaning(s.heap, s.list, InCodePage(cp866, "Оно"));
    AddMeaning(s.heap, s.list, InCodePage(cp866, "Дно"));
    // A reference to the entry's own pointer, so that removing the first meaning updates the entry
    // and the reads below see the new head.
    Meaning*& meanings = s.list.current->meanings;
    EXPECT_EQ(read(meanings), c.meanings);
    EXPECT_TRUE(FindMeaning(meanings, InCodePage(cp866, "Дно"), c.page));
    RemoveMeaning(s.heap, meanings, InCodePage(cp866, "Дно"), c.page);
    EXPECT_EQ(read(meanings), c.left);
    EXPECT_FALSE(FindMeaning(meanings, InCodePage(cp866, "Дно"), c.page));
    EXPECT_FALSE(WordHasMeaning(s.list.First(), InCodePage(cp866, "слово"),
                                InCodePage(cp866, "Дно"), c.page));

    InsertWord(s.heap, s.list, s.count, InCodePage(cp866, "Оно"));
    AddMeaning(s.heap, s.list, "B");
    // Under 866 this makes a new entry with no meanings. Under 437 the key is already that of Оно,
    // so asking for Дно reaches the entry that holds B.
    InsertWord(s.heap, s.list, s.count, InCodePage(cp866, "Дно"));
    EXPECT_EQ(WordHasMeaning(s.list.First(), InCodePage(cp866, "Дно"), "B", c.page),
              c.firstWordHasB);
  }
}

}  // namespace
}  // namespace lexomat
