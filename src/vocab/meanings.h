// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/accounted_heap.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Adds text to the meanings of the current entry at its place in key order (the
// list's), unless a meaning with the same key is there: the text first added stays as
// written. The list must not be empty.
void AddMeaning(AccountedHeap& heap, VocabularyList& list, const Text& text);

// A new list of meanings with the same texts in the same order; null for null.
Meaning* CopyMeanings(AccountedHeap& heap, const Meaning* first);

// The keys below are those of the code page, the one of the list the meanings are in.

// True when some meaning has the key of text. The walk covers the whole list, sorted
// or not.
bool FindMeaning(const Meaning* first, const Text& text, const CodePage& page);

// True when the first entry at or after start whose key equals the key of word has
// the meaning.
bool WordHasMeaning(const VocabularyEntry* start, const Text& word, const Text& meaning,
                    const CodePage& page);

// Removes and releases the first meaning with the key of text; no change when there
// is none.
void RemoveMeaning(AccountedHeap& heap, Meaning*& head, const Text& text, const CodePage& page);

// Removes and releases every meaning of a list; head becomes null.
void ClearMeanings(AccountedHeap& heap, Meaning*& head) noexcept;

}  // namespace lexomat
