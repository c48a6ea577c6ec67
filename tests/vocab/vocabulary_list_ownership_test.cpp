// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/code_page_text.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {
namespace {

using ::testing::ElementsAre;

static_assert(!std::is_copy_constructible_v<VocabularyList>, "a list has one owner");
static_assert(!std::is_copy_assignable_v<VocabularyList>, "a list has one owner");
static_assert(std::is_nothrow_move_constructible_v<VocabularyList>);
static_assert(std::is_nothrow_move_assignable_v<VocabularyList>);
static_assert(std::is_nothrow_destructible_v<VocabularyList>);
static_assert(std::is_trivially_copyable_v<VocabularyCursor>, "a cursor is a plain position");

int64_t Used(const AccountedHeap& heap) { return heap.Size() - heap.FreeBytes(); }

// Entries with everything an entry can own: meanings, a block of extra fields, and a
// second entry of one key put in ahead; the key index is made on the way.
int32_t FillEverything(AccountedHeap& heap, VocabularyList& list, const std::vector<Text>& words) {
  int32_t count = 0;
  for (const Text& word : words) {
    InsertWord(heap, list, count, word);
    AddMeaning(heap, list, "lieben");
    AddMeaning(heap, list, "gern haben");
    SetExtraFields(heap, *list.current, "amavi", "", "v");
  }
  InsertWordAhead(heap, list, count, words.front());
  return count;
}

std::vector<std::string> Words(VocabularyCursor cursor) {
  std::vector<std::string> words;
  for (const VocabularyEntry* e = cursor.first; e != nullptr; e = e->next) words.push_back(e->word);
  return words;
}

TEST(VocabularyListOwnership, ADestroyedListGivesEveryByteBack) {
  AccountedHeap heap;
  ASSERT_TRUE(heap.Take(100));  // the figure need not start at the heap's size
  const int64_t before = heap.FreeBytes();
  {
    VocabularyList list(heap);
    EXPECT_EQ(FillEverything(heap, list, {"amo", "bellum", "canis"}), 4);
    // The entries (13 + the word), twice amo; each word's meanings (5 + 6, 5 + 10)
    // and block (3 + 5 + 1).
    EXPECT_EQ(before - heap.FreeBytes(), (16 + 16 + 19 + 18) + 3 * (26 + 9));
  }
  EXPECT_EQ(heap.FreeBytes(), before);
}

TEST(VocabularyListOwnership, AVeryLongListGoesWithoutRecursion) {
  constexpr int kEntries = 200'000;
  AccountedHeap heap;
  {
    VocabularyList list(heap);
    int32_t count = 0;
    char word[16];
    for (int i = 0; i < kEntries; ++i) {
      std::snprintf(word, sizeof word, "w%06d", i);  // ascending: each insertion one step
      InsertWord(heap, list, count, word);
      AddMeaning(heap, list, "m");
    }
    ASSERT_EQ(Used(heap), kEntries * int64_t(13 + 7 + 5 + 1));
  }
  EXPECT_EQ(Used(heap), 0);
}

TEST(VocabularyListOwnership, AMovedFromListIsEmptyAndReleasesNothingTwice) {
  AccountedHeap heap;
  VocabularyList taker(heap);
  {
    VocabularyList giver(heap);
    FillEverything(heap, giver, {"amo", "bellum"});
    giver.meaningCursor = giver.current->meanings;
    VocabularyEntry* const first = giver.First();
    VocabularyEntry* const current = giver.current;
    const int64_t used = Used(heap);

    taker = std::move(giver);
    EXPECT_TRUE(IsEmpty(giver));  // NOLINT(bugprone-use-after-move): the state is promised
    EXPECT_EQ(giver.First(), nullptr);
    EXPECT_EQ(giver.current, nullptr);
    EXPECT_EQ(giver.meaningCursor, nullptr);
    EXPECT_EQ(taker.First(), first);
    EXPECT_EQ(taker.current, current);
    EXPECT_EQ(Used(heap), used);

    // The moved-from list is a list again: it starts a key index of its own.
    int32_t count = 0;
    InsertWord(heap, giver, count, "zebra");
    InsertWord(heap, giver, count, "asinus");
    EXPECT_THAT(Words(giver), ElementsAre("asinus", "zebra"));
    EXPECT_EQ(Used(heap), used + 2 * 13 + 11);
  }
  // The giver's going gave back its own two entries and nothing of the taker's.
  EXPECT_THAT(Words(taker), ElementsAre("amo", "amo", "bellum"));
  EXPECT_EQ(Used(heap), (16 + 16 + 19) + 2 * (26 + 9));

  VocabularyList moved(std::move(taker));
  EXPECT_TRUE(IsEmpty(taker));  // NOLINT(bugprone-use-after-move): the state is promised
  int32_t count = 3;
  InsertWord(heap, moved, count, "Bellum");  // the index came along: found, not added
  EXPECT_EQ(count, 3);
  EXPECT_EQ(moved.current->word, "bellum");
}

// The code page goes along with the entries, into a new list and onto another.
TEST(VocabularyListOwnership, AMovedListKeepsItsCodePage) {
  AccountedHeap heap;
  const CodePage& cp866 = testing::LoadedCodePage(866);
  VocabularyList giver(heap, cp866);
  VocabularyList moved(std::move(giver));
  EXPECT_EQ(&moved.Page(), &cp866);
  VocabularyList assigned(heap);
  EXPECT_EQ(&assigned.Page(), &CodePage::Pc437());
  assigned = std::move(moved);
  EXPECT_EQ(&assigned.Page(), &cp866);
}

TEST(VocabularyListOwnership, AListMovedOntoAnotherReleasesWhatThatOneHeld) {
  AccountedHeap heap;
  VocabularyList kept(heap);
  FillEverything(heap, kept, {"amo"});
  const int64_t keptBytes = Used(heap);
  VocabularyList replaced(heap);
  FillEverything(heap, replaced, {"bellum", "canis", "domus"});

  replaced = std::move(kept);
  EXPECT_EQ(Used(heap), keptBytes);
  EXPECT_THAT(Words(replaced), ElementsAre("amo", "amo"));

  VocabularyList& self = replaced;
  replaced = std::move(self);  // a list moved onto itself keeps its entries
  EXPECT_THAT(Words(replaced), ElementsAre("amo", "amo"));
  EXPECT_EQ(Used(heap), keptBytes);
}

TEST(VocabularyListOwnership, AListOnAnotherHeapGivesBackToItsOwn) {
  AccountedHeap mine, other;
  VocabularyList list(mine);
  FillEverything(mine, list, {"amo"});
  VocabularyList elsewhere(other);
  FillEverything(other, elsewhere, {"bellum"});
  elsewhere = std::move(list);  // other gets its bytes back, mine keeps lending them
  EXPECT_EQ(Used(other), 0);
  EXPECT_GT(Used(mine), 0);
  EXPECT_EQ(&elsewhere.Heap(), &mine);
  elsewhere.Clear();
  EXPECT_EQ(Used(mine), 0);
}

TEST(VocabularyCursor, MovesWithoutDisturbingTheList) {
  AccountedHeap heap;
  VocabularyList list(heap);
  int32_t count = 0;
  for (const char* word : {"a", "b", "c", "d"}) InsertWord(heap, list, count, word);
  list.current = list.First()->next;  // b

  VocabularyCursor cursor = list;
  EXPECT_EQ(cursor.first, list.First());
  EXPECT_EQ(cursor.current->word, "b");
  cursor.current = cursor.current->next->next;  // d
  PreviousEntry(cursor, cursor.current);        // c, found through the list's index
  EXPECT_EQ(cursor.current->word, "c");
  EXPECT_EQ(list.current->word, "b");

  // Moving the list elsewhere leaves the entries, and so the cursor, where they were.
  VocabularyList owner(std::move(list));
  EXPECT_EQ(cursor.first, owner.First());
  EXPECT_THAT(Words(cursor), ElementsAre("a", "b", "c", "d"));
  PreviousEntry(cursor, cursor.current);
  EXPECT_EQ(cursor.current->word, "b");
  EXPECT_EQ(owner.current->word, "b");
}

TEST(VocabularyCursor, OfAnEmptyListIsEmpty) {
  AccountedHeap heap;
  VocabularyList list(heap);
  const VocabularyCursor cursor = list;
  EXPECT_TRUE(IsEmpty(cursor));
  EXPECT_EQ(cursor.current, nullptr);
  VocabularyEntry* entry = nullptr;
  PreviousEntry(cursor, entry);
  EXPECT_EQ(entry, nullptr);
}

}  // namespace
}  // namespace lexomat
