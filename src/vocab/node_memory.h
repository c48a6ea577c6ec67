// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pc/accounted_heap.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Every node of the store is taken from the heap at the exact size of its text,
// as the free-memory checks count on, and given back the moment it goes:
//   entry       13 + length of the word (three references, a length byte, the word)
//   meaning      5 + length of the text (one reference, a length byte, the text)
//   extra block  3 + the lengths of the three fields (a length byte for each)
//
// The store does not test its allocations: the input commands keep the memory
// reserve free. Should the heap still refuse a node, that is the PC running out of
// memory, reported as std::bad_alloc like any failed new; nothing is then taken.
VocabularyEntry* NewEntry(AccountedHeap& heap, std::string_view word, VocabularyEntry* next);
Meaning* NewMeaning(AccountedHeap& heap, std::string_view text, Meaning* next);
ExtraFields* NewExtraFields(AccountedHeap& heap, const Text& block);

// Release the node alone; what it refers to is the caller's.
void ReleaseEntryNode(AccountedHeap& heap, VocabularyEntry* entry) noexcept;
void ReleaseMeaning(AccountedHeap& heap, Meaning* meaning) noexcept;
void ReleaseExtraFields(AccountedHeap& heap, ExtraFields* fields) noexcept;

}  // namespace lexomat
