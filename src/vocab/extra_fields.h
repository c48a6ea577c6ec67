// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/accounted_heap.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Gives the entry a new block holding the three texts, each cut to MaxTextLength,
// in place of any block it had, which is released.
void SetExtraFields(AccountedHeap& heap, VocabularyEntry& entry, const Text& field1,
                    const Text& field2, const Text& field3);

// Extra field number 1 to 3; empty when the entry has no block, for an entry without
// one behaves as one whose three fields are empty.
Text GetExtraField(const VocabularyEntry& entry, int number);

// True when the current entry has a block.
bool HasExtraFields(const VocabularyCursor& list);

// Releases the entry's block, if any; extraFields becomes null.
void ClearExtraFields(AccountedHeap& heap, VocabularyEntry& entry) noexcept;

}  // namespace lexomat
