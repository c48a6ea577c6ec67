// SPDX-License-Identifier: GPL-3.0-or-later
// The adder against AddMeaning itself: the same texts added to two stores, one through
// each, must leave the same meanings in the same order, the same heap figure and the
// meaning cursor on the same text after every addition.
#include "vocab/meaning_adder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/code_page_text.h"
#include "vocabulary_store.h"

namespace lexomat {
namespace {

using testing::Texts;
using testing::VocabularyStore;

// Meaning texts that meet by key now and then: some numbers come twice, in another
// case or with an umlaut in either case.
std::vector<std::string> MeaningTexts(int count) {
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    texts.push_back("Bedeutung " + std::to_string(i));
    if (i % 7 == 0) texts.push_back("BEDEUTUNG " + std::to_string(i));
    if (i % 11 == 0) texts.push_back("\x84pfel " + std::to_string(i));
    if (i % 13 == 0) texts.push_back("\x8Epfel " + std::to_string(i));
  }
  return texts;
}

enum class Order { Ascending, Descending, Shuffled };

std::vector<std::string> InOrder(std::vector<std::string> texts, Order order) {
  std::sort(texts.begin(), texts.end());
  if (order == Order::Descending) std::reverse(texts.begin(), texts.end());
  if (order == Order::Shuffled) std::shuffle(texts.begin(), texts.end(), std::mt19937(7));
  return texts;
}

std::string CursorText(const VocabularyList& list) {
  return list.meaningCursor == nullptr ? "(null)" : list.meaningCursor->text;
}

// Adds every text to the current entry of both stores and compares as it goes.
void AddToBoth(VocabularyStore& walked, VocabularyStore& added, MeaningAdder& adder,
               const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    AddMeaning(walked.heap, walked.list, text);
    adder.Add(added.heap, added.list, text);
    ASSERT_EQ(CursorText(added.list), CursorText(walked.list)) << text;
  }
}

void ExpectSame(const VocabularyStore& walked, const VocabularyStore& added) {
  EXPECT_EQ(Texts(added.list.current->meanings), Texts(walked.list.current->meanings));
  EXPECT_EQ(added.heap.FreeBytes(), walked.heap.FreeBytes());
}

TEST(MeaningAdder, OneWordWithManyMeaningsEndsAsAddMeaningLeavesIt) {
  const std::vector<std::string> texts = MeaningTexts(2'500);
  for (Order order : {Order::Ascending, Order::Descending, Order::Shuffled}) {
    SCOPED_TRACE(static_cast<int>(order));
    VocabularyStore walked{"amo"}, added{"amo"};
    MeaningAdder adder;
    AddToBoth(walked, added, adder, InOrder(texts, order));
    ExpectSame(walked, added);
    EXPECT_GT(Texts(added.list.current->meanings).size(), 2'500u);
  }
}

// An entry that has many meanings before the adder meets it, and two words that take
// turns, as in a file merged into a vocabulary that names a word more than once.
TEST(MeaningAdder, EntriesWithMeaningsAlreadyAndWordsThatComeBack) {
  const std::vector<std::string> texts = InOrder(MeaningTexts(3'000), Order::Shuffled);
  const size_t half = texts.size() / 2;
  VocabularyStore walked{"amo"}, added{"amo"};
  for (size_t i = 0; i < half; ++i) {
    walked.Add(texts[i]);
    added.Add(texts[i]);
  }
  MeaningAdder adder;
  for (size_t i = half; i < texts.size(); ++i) {
    const char* word = (i / 100) % 2 == 0 ? "amo" : "odi";
    walked.Insert(word);
    added.Insert(word);
    AddToBoth(walked, added, adder, {texts[i]});
  }
  for (const char* word : {"amo", "odi"}) {
    EXPECT_EQ(Texts(added.Entry(word)->meanings), Texts(walked.Entry(word)->meanings)) << word;
  }
  EXPECT_EQ(added.heap.FreeBytes(), walked.heap.FreeBytes());
}

// Under code page 866 the bytes of ä and Ä are Д and О, whose meanings never meet:
// the adder's index keeps the order of the list's code page.
TEST(MeaningAdder, InCodePage866EndsAsAddMeaningLeavesIt) {
  const CodePage& page = testing::LoadedCodePage(866);
  VocabularyStore walked(page), added(page);
  walked.Insert("amo");
  added.Insert("amo");
  MeaningAdder adder;
  AddToBoth(walked, added, adder, InOrder(MeaningTexts(1'000), Order::Shuffled));
  ExpectSame(walked, added);
}
}  // namespace
}  // namespace lexomat
