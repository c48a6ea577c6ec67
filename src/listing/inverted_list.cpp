// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/inverted_list.h"

#include <algorithm>
#include <array>
#include <new>

#include "vocab/free_memory.h"
#include "vocab/meaning_adder.h"

namespace lexomat {
namespace {

// One slot for each initial "A" to "Y", holding an entry of the inverted list that
// begins with that letter, or null. It only tells InsertWord where to begin.
using LetterIndex = std::array<VocabularyEntry*, 25>;

// The first character in upper case; only "a" to "z" change. The empty text has
// none and counts as coming before "A".
unsigned char Initial(const Text& text) {
  if (text.empty()) return 0;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The search for a text with this initial begins at the nearest filled slot of a
// lower letter, from "Y" downwards; without one it begins where the last ended.
void ChooseStart(const LetterIndex& index, VocabularyList& inverted, unsigned char initial) {
  for (int letter = std::min(initial - 1, int('Y')); letter >= 'A'; --letter) {
    if (index[letter - 'A'] != nullptr) {
      inverted.current = index[letter - 'A'];
      return;
    }
  }
}

// A slot follows its letter's entries only when the new one lands directly behind it.
void UpdateSlot(LetterIndex& index, const VocabularyCursor& inverted, unsigned char initial) {
  if (initial < 'A' || initial > 'Y') return;
  VocabularyEntry*& slot = index[initial - 'A'];
  if (slot == nullptr || slot->next == inverted.current) slot = inverted.current;
}

}  // namespace

// The inverted list's entries are counted apart, so the vocabulary's entry count is
// never touched. A meaning that many words share gathers them without a walk along
// the words it has already.
bool BuildInvertedList(Pc& pc, const VocabularyCursor& vocabulary, VocabularyList& inverted) {
  LetterIndex index{};
  MeaningAdder words;
  int32_t invertedCount = 0;
  try {
    for (const VocabularyEntry* e = vocabulary.first; e != nullptr; e = e->next) {
      if (!HasFreeMemory(pc.heap, MemoryReserve)) return false;
      for (const Meaning* m = e->meanings; m != nullptr; m = m->next) {
        const unsigned char initial = Initial(m->text);
        ChooseStart(index, inverted, initial);
        InsertWord(pc.heap, inverted, invertedCount, m->text);
        UpdateSlot(index, inverted, initial);
        words.Add(pc.heap, inverted, e->word);
      }
    }
  } catch (const std::bad_alloc&) {
    // One word with very many meanings can take more than the reserve.
    return false;
  }
  return true;
}

}  // namespace lexomat
