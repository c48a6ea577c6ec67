// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/vocabulary_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "support/code_page_text.h"
#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/free_memory.h"
#include "vocabulary_store.h"

namespace lexomat {
namespace {

using ::testing::ElementsAre;
using testing::InCodePage;
using testing::LoadedCodePage;
using testing::ReadInCodePage;
using testing::VocabularyStore;

TEST(InsertWord, IntoAnEmptyListSetsTheCountToOne) {
  VocabularyStore s;
  // The stale 7 must be overwritten, not added to: an insertion into an empty list sets the count
  // to 1, where adding one would give 8.
  s.count = 7;
  s.Insert("amo");
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.list.First(), s.list.current);
  EXPECT_THAT(s.Words(), ElementsAre("amo"));
  EXPECT_EQ(s.list.First()->meanings, nullptr);
  EXPECT_EQ(s.list.First()->extraFields, nullptr);
  EXPECT_EQ(s.Used(), 13 + 3);
}

TEST(InsertWord, KeepsKeyOrderMergesEqualKeysAndMakesTheEntryCurrent) {
  VocabularyStore s;
  // Keys order by their code page 437 characters, after a folding that joins ä with Ä but not é
  // with É, nor ß with SS. So café and CAFÉ stay apart, and äpfel, whose first byte lies above the
  // ASCII letters, comes after Zebra. Of the 15 words two find an entry, which leaves 13.
  const char* words[] = {"amo",    "Zebra",   "äpfel", "*****", " Anfang", "ABC",   "AB", "",
                         "Straße", "STRASSE", "café",  "CAFÉ",  "0815",    "Äpfel", "AMO"};
  for (const char* w : words) {
    // An insertion that finds its key keeps the spelling stored first: after Äpfel the current
    // word is still äpfel. That is why the keys are compared here and not the words.
    s.Insert(w);
    EXPECT_EQ(ComparisonKey(s.list.current->word, CodePage::Pc437()),
              ComparisonKey(Cp437(w), CodePage::Pc437()))
        << w;
  }
  // Äpfel and AMO found the entries first written äpfel and amo.
  EXPECT_THAT(s.Words(), ElementsAre("", " Anfang", "*****", "0815", "AB", "ABC", "amo", "café",
                                     "CAFÉ", "STRASSE", "Straße", "Zebra", "äpfel"));
  EXPECT_EQ(s.count, 13);
  EXPECT_EQ(s.Used(), 13 * 13 + 55);  // 55: the characters of the 13 words
}

// The current entry influences where the search begins, so the 16 pairs of start and word each run
// on a fresh list. Finding a present key must take no bytes and leave the count at 4.
TEST(InsertWord, FindsAPresentKeyWhereverTheSearchStarts) {
  for (const char* start : {"a", "b", "c", "d"}) {
    for (const char* word : {"A", "B", "C", "D"}) {
      VocabularyStore s{"a", "b", "c", "d"};
      s.list.current = s.Entry(start);
      const int64_t used = s.Used();
      s.Insert(word);
      // Entry() looks for the exact spelling and the list holds lower case, so "C" is turned into
      // 'C' - 'A' + 'a' = 'c' first; looked up as it stands it would give null.
      const std::string lower(1, char(word[0] - 'A' + 'a'));
      EXPECT_EQ(s.list.current, s.Entry(lower)) << start << " " << word;
      EXPECT_THAT(s.Words(), ElementsAre("a", "b", "c", "d"));
      EXPECT_EQ(s.count, 4);
      EXPECT_EQ(s.Used(), used);
    }
  }
}

TEST(InsertWord, PlacesANewWordWhereverTheSearchStarts) {
  for (const char* start : {"b", "d", "f"}) {
    // The four words fall before the first entry, into the two gaps and behind the last entry.
    for (const char* word : {"a", "c", "e", "g"}) {
      VocabularyStore s{"b", "d", "f"};
      s.list.current = s.Entry(start);
      s.Insert(word);
      std::vector<std::string> expected = {"b", "d", "f", word};
      // A plain sort gives the list's order here because the words are single lower-case letters,
      // which folding cannot rearrange.
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(s.Words(), expected) << start << " " << word;
      EXPECT_EQ(s.Current(), word) << start;
      EXPECT_EQ(s.count, 4);
    }
  }
}

TEST(InsertWord, CutsTheWordTo35Characters) {
  const std::string prefix(35, 'x');
  // The two words differ only in character 36. Cut to 35 they are equal, so the second finds the
  // entry of the first and takes no bytes.
  VocabularyStore s{prefix + "A", prefix + "b"};
  EXPECT_THAT(s.Words(), ElementsAre(prefix));
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.Used(), 13 + 35);
}

// Russian words, written in code page 866, in a list of each code page: under 866
// Д and О begin words of their own; under 437 their bytes are those of ä and Ä and
// fold as they always did, so that Оно finds the entry of Дно. Stepping back from the
// last entry, through the list's index, meets the entries in reverse.
TEST(InsertWord, KeysAreThoseOfTheListsCodePage) {
  const CodePage& cp866 = LoadedCodePage(866);
  // Under 437 the first letters of Дно, Дом and Ом fold to one, so the second letter decides: м,
  // н, о are the bytes AC, AD, AE, which puts Ом before Дно before Дом. In both lists дом keeps an
  // entry of its own.
  const struct {
    const CodePage& page;
    std::vector<std::string> words;  // in list order, read in code page 866
  } cases[] = {
      {cp866, {"Дно", "Дом", "Ом", "Оно", "дом"}},
      {CodePage::Pc437(), {"Ом", "Дно", "Дом", "дом"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page.Number());
    VocabularyStore s(c.page);
    for (const char* w : {"Дом", "Ом", "Дно", "Оно", "дом"}) {
      const Text word = InCodePage(cp866, w);
      // The store's Insert() would convert the literal to code page 437, so the bytes already made
      // for 866 go to InsertWord() directly.
      InsertWord(s.heap, s.list, s.count, word);
      EXPECT_EQ(ComparisonKey(s.list.current->word, c.page), ComparisonKey(word, c.page)) << w;
    }
    std::vector<std::string> words, back;
    VocabularyEntry* last = nullptr;
    for (VocabularyEntry* e = s.list.First(); e != nullptr; e = e->next) {
      words.push_back(ReadInCodePage(cp866, e->word));
      last = e;
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(s.count, static_cast<int32_t>(c.words.size()));
    // The loop counts entries instead of waiting for null, since PreviousEntry() stays at the
    // first entry and a test for null would not end it.
    for (VocabularyEntry* e = last; back.size() < words.size(); PreviousEntry(s.list, e)) {
      back.push_back(ReadInCodePage(cp866, e->word));
    }
    EXPECT_EQ(back, std::vector<std::string>(c.words.rbegin(), c.words.rend()));
  }
}

TEST(PreviousEntry, StepsBackAndStaysAtTheFirst) {
  VocabularyStore s{"a", "b", "c"};
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {{"a", "a"}, {"b", "a"}, {"c", "b"}};
  for (const Case& c : cases) {
    VocabularyEntry* entry = s.Entry(c.from);
    // The pointer passed in is itself moved, so the result is read from the same variable.
    PreviousEntry(s.list, entry);
    EXPECT_EQ(entry, s.Entry(c.to)) << c.from;
  }
}

// Every entry carries a meaning (6 bytes) and a block (4 bytes) besides its node
// (14 bytes), so that removing one must give back 24 bytes.
void Fill(VocabularyStore& s, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    // The word must go in first: the insertion makes its entry current, and the meaning and the
    // block are then hung on the current entry.
    s.Insert(w);
    s.Add("m");
    SetExtraFields(s.heap, *s.list.current, "f", "", "");
  }
}

TEST(RemoveEntry, MakesTheSuccessorOfTheFirstOrElseThePredecessorCurrent) {
  struct Case {
    const char* removed;
    std::vector<std::string> left;
    const char* current;
  } cases[] = {
      {"a", {"b", "c"}, "b"},
      {"b", {"a", "c"}, "a"},
      {"c", {"a", "b"}, "b"},
  };
  for (const Case& c : cases) {
    VocabularyStore s;
    Fill(s, {"a", "b", "c"});
    ASSERT_EQ(s.Used(), 3 * 24);
    s.list.current = s.Entry(c.removed);
    RemoveEntry(s.heap, s.list);
    EXPECT_EQ(s.Words(), c.left) << c.removed;
    EXPECT_EQ(s.Current(), c.current) << c.removed;
    // RemoveEntry() is not given the count, so it stays at 3 although two entries are left.
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.Used(), 2 * 24) << c.removed;
  }
}

TEST(RemoveEntry, OfTheOnlyEntryEmptiesTheListAndOfNoneDoesNothing) {
  VocabularyStore s;
  Fill(s, {"amo"});
  RemoveEntry(s.heap, s.list);
  EXPECT_TRUE(IsEmpty(s.list));
  EXPECT_EQ(s.list.current, nullptr);
  EXPECT_EQ(s.Used(), 0);
  EXPECT_EQ(s.count, 1);

  // Removal from an empty list must do nothing, neither follow the null current entry nor give
  // bytes back a second time.
  RemoveEntry(s.heap, s.list);
  EXPECT_TRUE(IsEmpty(s.list));
  EXPECT_EQ(s.Used(), 0);
}

TEST(VocabularyListClear, ReleasesEveryNodeAndLeavesTheCount) {
  VocabularyStore s;
  Fill(s, {"amo", "amare", "bellum"});
  s.Add("lieben");
  // The store has taken nothing else from its heap, so with every node released the free bytes
  // must equal the whole size.
  const int64_t freeAtStart = s.heap.Size();
  s.list.Clear();
  EXPECT_EQ(s.list.First(), nullptr);
  EXPECT_EQ(s.list.current, nullptr);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.heap.FreeBytes(), freeAtStart);
}

TEST(VocabularyListClear, ReleasesAVeryLongListWithoutRecursion) {
  // Long enough that a release calling itself for each next node would need 200,000 nested calls,
  // more than a usual stack holds.
  constexpr int kEntries = 200'000;
  VocabularyStore s;
  char word[16];
  for (int i = 0; i < kEntries; ++i) {
    std::snprintf(word, sizeof word, "w%06d", i);  // ascending, so each insertion is one step
    s.Insert(word);
    s.Add("m");
  }
  ASSERT_EQ(s.count, kEntries);
  // Per entry 13 for the node, 7 for the word, and 5 + 1 for the meaning "m": 26 bytes, 5,200,000
  // in all.
  EXPECT_EQ(s.Used(), kEntries * int64_t(13 + 7 + 5 + 1));
  s.list.Clear();
  EXPECT_TRUE(IsEmpty(s.list));
  EXPECT_EQ(s.Used(), 0);
}

TEST(HasFreeMemory, AnswersTrueWhenAtLeastTheNumberIsFree) {
  AccountedHeap heap(1000);
  // This leaves 600 free, so 600 is the last request granted and 601 the first refused; zero and
  // negative requests are granted.
  ASSERT_TRUE(heap.Take(400));
  struct Case {
    int32_t bytes;
    bool answer;
  } cases[] = {{600, true}, {601, false}, {0, true}, {-1, true}, {MemoryReserve, false}};
  for (const Case& c : cases) EXPECT_EQ(HasFreeMemory(heap, c.bytes), c.answer) << c.bytes;
}

}  // namespace
}  // namespace lexomat
