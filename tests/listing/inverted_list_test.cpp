// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/inverted_list.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/test_pc.h"
#include "vocab/comparison_key.h"
#include "vocab/vocabulary_store.h"

namespace lexomat {
namespace {

// What the inverted list must hold, worked out without the store: per meaning key,
// the text first met and the foreign words by key, each as first met.
using Inversion = std::map<Text, std::pair<Text, std::map<Text, Text>>>;

Inversion Expected(const VocabularyCursor& vocabulary) {
  Inversion expected;
  for (const VocabularyEntry* e = vocabulary.first; e != nullptr; e = e->next) {
    for (const Meaning* m = e->meanings; m != nullptr; m = m->next) {
      auto& [text, words] = expected
                                .try_emplace(ComparisonKey(m->text, CodePage::Pc437()), m->text,
                                             std::map<Text, Text>{})
                                .first->second;
      words.try_emplace(ComparisonKey(e->word, CodePage::Pc437()), e->word);
    }
  }
  return expected;
}

Inversion Built(const VocabularyCursor& inverted) {
  Inversion built;
  Text previous;
  for (const VocabularyEntry* e = inverted.first; e != nullptr; e = e->next) {
    EXPECT_TRUE(e == inverted.first || previous < ComparisonKey(e->word, CodePage::Pc437()))
        << "out of order";
    previous = ComparisonKey(e->word, CodePage::Pc437());
    auto& words = built[previous] = {e->word, {}};
    for (const Meaning* m = e->meanings; m != nullptr; m = m->next) {
      EXPECT_TRUE(words.second.empty() ||
                  words.second.rbegin()->first < ComparisonKey(m->text, CodePage::Pc437()));
      words.second.emplace(ComparisonKey(m->text, CodePage::Pc437()), m->text);
    }
  }
  return built;
}

// Meanings with initials below, at, between and beyond the letter slots, in both
// cases, so that the searches start from every kind of slot.
Text RandomText(std::mt19937& random) {
  static const std::string initials[] = {"a",    "A",    "b",    "x",    "Y", "y", "z", "Z",
                                         "\x84", "\x8E", "\x94", "\xE1", "1", " ", "m", "M"};
  static const std::string rest[] = {"", "a", "b", "n", "\x81"};
  Text text = initials[random() % std::size(initials)];
  for (int i = static_cast<int>(random() % 3); i > 0; --i) text += rest[random() % std::size(rest)];
  return text;
}

TEST(BuildInvertedList, HoldsEveryMeaningOnceWithItsWordsWhateverTheOrderOfArrival) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    testing::VocabularyStore vocabulary;
    for (int i = 0; i < 150; ++i) {
      InsertWord(vocabulary.heap, vocabulary.list, vocabulary.count, RandomText(random));
      for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) {
        AddMeaning(vocabulary.heap, vocabulary.list, RandomText(random));
      }
    }
    testing::TestPc t;
    VocabularyList inverted(t.heap);
    EXPECT_TRUE(BuildInvertedList(t.pc, vocabulary.list, inverted));
    EXPECT_EQ(Built(inverted), Expected(vocabulary.list));
  }
}

// The bytes the inverted list's nodes take: an entry per meaning, a meaning per word.
int64_t NodeBytes(const Inversion& inversion) {
  int64_t bytes = 0;
  for (const auto& [key, entry] : inversion) {
    bytes += 13 + static_cast<int64_t>(entry.first.size());
    for (const auto& [wordKey, word] : entry.second) bytes += 5 + static_cast<int64_t>(word.size());
  }
  return bytes;
}

// Thousands of words that share one meaning, and groups of some dozens that share
// another: the inverted entries gather them all, in key order, once each.
TEST(BuildInvertedList, MeaningsSharedByManyWords) {
  testing::VocabularyStore vocabulary;
  std::mt19937 random(3);
  for (int i = 0; i < 4'000; ++i) {
    const int n = static_cast<int>(random() % 100'000);
    vocabulary.Insert((n % 2 == 0 ? "verbum " : "VERBUM ") + std::to_string(n));
    vocabulary.Add(n % 3 == 0 ? "lieben" : "LIEBEN");
    vocabulary.Add("Wort " + std::to_string(n % 50));
  }
  testing::TestPc t;
  VocabularyList inverted(t.heap);
  EXPECT_TRUE(BuildInvertedList(t.pc, vocabulary.list, inverted));
  const Inversion expected = Expected(vocabulary.list);
  EXPECT_EQ(Built(inverted), expected);
  EXPECT_EQ(expected.size(), 51u);
  EXPECT_EQ(t.heap.Size() - t.heap.FreeBytes(), NodeBytes(expected));
}

}  // namespace
}  // namespace lexomat
