// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/extra_fields.h"

#include "vocab/node_memory.h"

namespace lexomat {
namespace {

// Packs an entry's three texts into one block, each as a length byte followed by its characters,
// and reads one back by stepping over those in front of it. The block is replaced as a whole, so
// changing one text means passing all three.
void AppendField(Text& block, const Text& field) {
  const Text stored(StoredText(field));
  block += static_cast<char>(stored.size());
  block += stored;
}

}  // namespace

void SetExtraFields(AccountedHeap& heap, VocabularyEntry& entry, const Text& field1,
                    const Text& field2, const Text& field3) {
  Text block;
  for (const Text* field : {&field1, &field2, &field3}) AppendField(block, *field);
  // Made before the old block goes: if the heap refuses it, the exception leaves the entry
  // unchanged.
  ExtraFields* fields = NewExtraFields(heap, block);
  ClearExtraFields(heap, entry);
  entry.extraFields = fields;
}

Text GetExtraField(const VocabularyEntry& entry, int number) {
  if (entry.extraFields == nullptr) return Text();
  const Text& block = entry.extraFields->block;
  size_t at = 0;
  for (int skipped = 1; skipped < number; ++skipped) {
    // With fields "ab", "" and "c", number 3 moves the offset from 0 to 3 to 4.
    at += 1 + static_cast<unsigned char>(block[at]);
  }
  return block.substr(at + 1, static_cast<unsigned char>(block[at]));
}

bool HasExtraFields(const VocabularyCursor& list) {
  return list.current != nullptr && list.current->extraFields != nullptr;
}

void ClearExtraFields(AccountedHeap& heap, VocabularyEntry& entry) noexcept {
  if (entry.extraFields == nullptr) return;
  ReleaseExtraFields(heap, entry.extraFields);
  entry.extraFields = nullptr;
}

}  // namespace lexomat
