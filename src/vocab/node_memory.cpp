// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/node_memory.h"

#include <memory>
#include <new>

namespace lexomat {
namespace {

int64_t EntrySize(std::string_view word) { return 13 + int64_t(word.size()); }
int64_t MeaningSize(std::string_view text) { return 5 + int64_t(text.size()); }
// The block already holds the three length bytes beside the characters.
int64_t ExtraFieldsSize(const Text& block) { return int64_t(block.size()); }

void Take(AccountedHeap& heap, int64_t bytes) {
  if (!heap.Take(bytes)) throw std::bad_alloc();
}

// Builds the node first, so that a failed new leaves the heap untouched, then takes
// its bytes.
template <typename Node>
Node* Allocate(AccountedHeap& heap, Node node, int64_t bytes) {
  auto owned = std::make_unique<Node>(std::move(node));
  Take(heap, bytes);
  return owned.release();
}

}  // namespace

VocabularyEntry* NewEntry(AccountedHeap& heap, std::string_view word, VocabularyEntry* next) {
  return Allocate(heap, VocabularyEntry{next, nullptr, nullptr, Text(word)}, EntrySize(word));
}

Meaning* NewMeaning(AccountedHeap& heap, std::string_view text, Meaning* next) {
  return Allocate(heap, Meaning{next, Text(text)}, MeaningSize(text));
}

ExtraFields* NewExtraFields(AccountedHeap& heap, const Text& block) {
  return Allocate(heap, ExtraFields{block}, ExtraFieldsSize(block));
}

void ReleaseEntryNode(AccountedHeap& heap, VocabularyEntry* entry) noexcept {
  heap.Give(EntrySize(entry->word));
  delete entry;
}

void ReleaseMeaning(AccountedHeap& heap, Meaning* meaning) noexcept {
  heap.Give(MeaningSize(meaning->text));
  delete meaning;
}

void ReleaseExtraFields(AccountedHeap& heap, ExtraFields* fields) noexcept {
  heap.Give(ExtraFieldsSize(fields->block));
  delete fields;
}

}  // namespace lexomat
