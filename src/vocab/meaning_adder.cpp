// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/meaning_adder.h"

#include <cassert>
#include <iterator>

#include "vocab/meanings.h"
#include "vocab/node_memory.h"

namespace lexomat {
namespace {

// An entry with more meanings than this gets an index; up to it a walk is as quick.
constexpr size_t kWalkedMeanings = 32;

bool HasMoreMeaningsThan(const Meaning* m, size_t count) {
  for (size_t seen = 0; m != nullptr; m = m->next) {
    if (++seen > count) return true;
  }
  return false;
}

}  // namespace

void MeaningAdder::Add(AccountedHeap& heap, VocabularyList& list, const Text& text) {
  assert(&heap == &list.Heap());
  const VocabularyEntry* const entry = list.current;
  auto indexed = indexes_.find(entry);
  if (indexed == indexes_.end()) {
    if (!HasMoreMeaningsThan(entry->meanings, kWalkedMeanings)) {
      AddMeaning(heap, list, text);
      return;
    }
    indexed = indexes_.emplace(entry, IndexOf(entry->meanings, list.Page())).first;
  }
  AddIndexed(heap, list, indexed->second, text);
}

// The meanings run in ascending key order with no two of one key, as AddMeaning
// leaves them, so each key goes in at the end.
MeaningAdder::Index MeaningAdder::IndexOf(Meaning* first, const CodePage& page) {
  Index index;
  for (Meaning* m = first; m != nullptr; m = m->next) {
    index.emplace_hint(index.end(), StoredKey(m->text, page), m);
  }
  return index;
}

// The new meaning goes behind the meaning of the next smaller key, or in front of the
// first. meaningCursor ends where AddMeaning's walk ends: on the meaning of the same
// key, on the one in front of the new meaning, or on the first when the new one goes
// in front of it.
void MeaningAdder::AddIndexed(AccountedHeap& heap, VocabularyList& list, Index& index,
                              const Text& text) {
  const std::string_view stored = StoredText(text);
  const StoredKey key(stored, list.Page());
  const Index::iterator after = index.lower_bound(key);
  if (after != index.end() && after->first == key) {
    list.meaningCursor = after->second;
    return;
  }
  VocabularyEntry& entry = *list.current;
  Meaning* const before = after == index.begin() ? nullptr : std::prev(after)->second;
  Meaning*& link = before == nullptr ? entry.meanings : before->next;
  Meaning* const meaning = NewMeaning(heap, stored, link);
  try {
    index.emplace_hint(after, key, meaning);
  } catch (...) {
    ReleaseMeaning(heap, meaning);
    throw;
  }
  list.meaningCursor = before == nullptr ? entry.meanings : before;
  link = meaning;
}

}  // namespace lexomat
