// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <unordered_map>

#include "pc/accounted_heap.h"
#include "vocab/key_index.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Adds meanings as AddMeaning does, with the same result (the same meanings in the
// same order, the text first added kept, the same nodes on the heap, meaningCursor
// left where AddMeaning leaves it), but without walking an entry's meanings from the
// first each time. An entry with only a few meanings is walked as AddMeaning walks;
// one with more gets an ordered index of its meaning keys, made once from its list
// and kept as long as the adder lives, so a word with any number of meanings, in any
// order, takes time in proportion to them.
//
// For one run of additions to one list (reading a file, building a list): while the
// adder lives, nothing else may add, change or remove meanings of the entries it
// added to, nor remove those entries. The indexes live in the host's memory, not on
// the PC's heap, so the free-memory figures are those of the nodes alone.
class MeaningAdder {
 public:
  // Adds text to the meanings of the list's current entry; the list must not be empty.
  void Add(AccountedHeap& heap, VocabularyList& list, const Text& text);

 private:
  using Index = std::map<StoredKey, Meaning*>;

  static Index IndexOf(Meaning* first, const CodePage& page);
  static void AddIndexed(AccountedHeap& heap, VocabularyList& list, Index& index, const Text& text);

  std::unordered_map<const VocabularyEntry*, Index> indexes_;
};

}  // namespace lexomat
