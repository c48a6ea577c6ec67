// SPDX-License-Identifier: GPL-3.0-or-later
// The list against a plain model of its operations: a vector of words in list order
// and the position of the current entry, changed by walks exactly as the operations
// are described. Random runs of inserts, inserts ahead, moves of current, steps back
// and removals must leave both with the same words, the same current entry, the same
// count and the heap figure the node sizes give.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/code_page_text.h"
#include "vocab/comparison_key.h"
#include "vocab/vocabulary_list.h"
#include "vocabulary_store.h"

namespace lexomat {
namespace {

struct Model {
  const CodePage& page = CodePage::Pc437();
  std::vector<Text> words;
  size_t current = 0;
  int32_t count = 0;

  Text Key(size_t i) const { return ComparisonKey(words[i], page); }

  void Insert(const Text& word) {
    const Text stored(StoredText(word)), key = ComparisonKey(stored, page);
    if (words.empty()) {
      words = {stored};
      current = 0;
      count = 1;
      return;
    }
    if (key < Key(current)) current = 0;
    while (current + 1 < words.size() && key > Key(current + 1)) ++current;
    if (Key(current) > key) {
      words.insert(words.begin(), stored);
      current = 0;
      ++count;
    } else if (current + 1 < words.size() && Key(current + 1) == key) {
      ++current;
    } else if (Key(current) != key) {
      words.insert(words.begin() + static_cast<long>(current) + 1, stored);
      ++current;
      ++count;
    }
  }

  void InsertAhead(const Text& word) {
    const Text stored(StoredText(word)), key = ComparisonKey(stored, page);
    size_t at = 0;
    while (at < words.size() && Key(at) < key) ++at;
    words.insert(words.begin() + static_cast<long>(at), stored);
    current = at;
    count = words.size() == 1 ? 1 : count + 1;
  }

  void Remove() {
    if (words.empty()) return;
    words.erase(words.begin() + static_cast<long>(current));
    if (current > 0) --current;
  }

  int64_t NodeBytes() const {
    int64_t bytes = 0;
    for (const Text& w : words) bytes += 13 + static_cast<int64_t>(w.size());
    return bytes;
  }
};

// Few letters and short words, so that keys meet often, in both cases, with umlauts
// (in code page 866 the bytes of ä and Ä are Д and О, which never meet), and now and
// then the empty word or one cut at 35 characters.
Text RandomWord(std::mt19937& random) {
  static const std::string letters[] = {"a", "A", "b", "B", "\x84", "\x8E", "*", " ", "z"};
  const int length = static_cast<int>(random() % 4);
  Text word;
  for (int i = 0; i < length; ++i) word += letters[random() % std::size(letters)];
  if (random() % 50 == 0) word = std::string(34, 'q') + word + "tail";
  return word;
}

void ExpectSame(const testing::VocabularyStore& store, const Model& model, int step) {
  std::vector<Text> words;
  size_t current = 0;
  for (const VocabularyEntry* e = store.list.First(); e != nullptr; e = e->next) {
    if (e == store.list.current) current = words.size();
    words.push_back(e->word);
  }
  ASSERT_EQ(words, model.words) << "after step " << step;
  ASSERT_EQ(store.list.current == nullptr, model.words.empty()) << "after step " << step;
  if (!words.empty()) {
    ASSERT_EQ(current, model.current) << "after step " << step;
  }
  ASSERT_EQ(store.count, model.count) << "after step " << step;
  ASSERT_EQ(store.Used(), model.NodeBytes()) << "after step " << step;
}

// The same run on the list and on the model; shares of the operations out of 100.
struct Shares {
  unsigned insert, insertAhead, move, remove;  // the rest clears the list
};

void RunRandomSteps(unsigned seed, int steps, Shares shares, Text (*randomWord)(std::mt19937&),
                    testing::VocabularyStore& store, Model& model) {
  std::mt19937 random(seed);
  for (int step = 0; step < steps; ++step) {
    auto choice = static_cast<unsigned>(random() % 100);
    if (choice < shares.insert) {
      const Text word = randomWord(random);
      InsertWord(store.heap, store.list, store.count, word);
      model.Insert(word);
    } else if ((choice -= shares.insert) < shares.insertAhead) {
      // An entry of the system's own, as the delete command puts in, to which
      // later inserts of its key may lead.
      const Text word = randomWord(random);
      InsertWordAhead(store.heap, store.list, store.count, word);
      model.InsertAhead(word);
    } else if ((choice -= shares.insertAhead) < shares.move) {
      // A caller chooses the current entry or steps back from it, as the browser does.
      if (model.words.empty()) continue;
      if (random() % 2 == 0) {
        PreviousEntry(store.list, store.list.current);
        if (model.current > 0) --model.current;
        ExpectSame(store, model, step);
        continue;
      }
      model.current = random() % model.words.size();
      store.list.current = store.list.First();
      for (size_t i = 0; i < model.current; ++i) store.list.current = store.list.current->next;
    } else if ((choice -= shares.move) < shares.remove) {
      RemoveEntry(store.heap, store.list);
      model.Remove();
    } else {
      store.list.Clear();
      model.words.clear();
    }
    ExpectSame(store, model, step);
  }
}

TEST(VocabularyListModel, RandomOperationsMatchTheLinearWalks) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::VocabularyStore store;
    Model model;
    RunRandomSteps(seed, 600, {60, 5, 15, 19}, RandomWord, store, model);
  }
}

// The same under code page 866, whose letters decide the order and the equality of
// the keys, on the list and in its index alike.
TEST(VocabularyListModel, RandomOperationsMatchTheLinearWalksInCodePage866) {
  const CodePage& page = testing::LoadedCodePage(866);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::VocabularyStore store(page);
    Model model{page, {}, 0, 0};
    RunRandomSteps(seed, 600, {60, 5, 15, 19}, RandomWord, store, model);
  }
}

// Many different keys, so that the list grows to thousands of entries and shrinks
// to none again, by removals from everywhere.
Text RandomLongerWord(std::mt19937& random) {
  Text word = RandomWord(random);
  for (int i = 0; i < 3; ++i) word += static_cast<char>('a' + random() % 26);
  return word;
}

TEST(VocabularyListModel, AListThatGrowsLargeAndShrinksMatchesTheLinearWalks) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    testing::VocabularyStore store;
    Model model;
    RunRandomSteps(seed, 3000, {85, 5, 10, 0}, RandomLongerWord, store, model);
    ASSERT_GT(model.words.size(), 2000u);
    RunRandomSteps(seed, 3000, {3, 2, 45, 50}, RandomLongerWord, store, model);
    RunRandomSteps(seed, 2000, {0, 0, 0, 100}, RandomLongerWord, store, model);
    ASSERT_TRUE(model.words.empty());
  }
}

}  // namespace
}  // namespace lexomat
