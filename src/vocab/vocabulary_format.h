// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/accounted_heap.h"
#include "pc/cp437.h"
#include "pc/file_system.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// A vocabulary file, one text per line in the PC's code page:
//   the signature "Lexomat by Quendril", the language name, the three captions,
//   then for each entry in list order: the word, its non-empty extra fields (0 to 3
//   lines), an empty line, its meanings, an empty line.

inline constexpr char kVocabularySignature[] = "Lexomat by Quendril";

// The pieces of the layout, for every file written in it. False when a write failed.
bool WriteVocabularyHeader(TextWriter& file, const Text& language,
                           const std::array<Text, 3>& captions);            // signature to captions
bool WriteVocabularyEntry(TextWriter& file, const VocabularyEntry& entry);  // one entry

// How much free space writing entries needs to go on. The free space is asked between
// entries only, never inside one, so that every entry in a file is complete.
struct RoomToGoOn {
  int32_t leastFree;    // writing goes on while at least this many bytes are free
  bool askBeforeFirst;  // the figure is asked before the first entry too
};

enum class EntriesWritten { kAll, kStoppedForRoom, kFailed };

// Writes the entries of the list that `take` accepts (each entry is offered once, in
// list order), while the free space of the disk the file is written on allows.
// kFailed when a write failed (the writer is then spoilt).
EntriesWritten WriteVocabularyEntries(TextWriter& file, const VocabularyCursor& list,
                                      RoomToGoOn room,
                                      const std::function<bool(const VocabularyEntry&)>& take);

// Completes the entry of a word just inserted (InsertWord: the list's current entry)
// as reading it from a file does: the fields replace the entry's when the first is not
// empty, the meanings are added, and an entry left without a meaning is taken out
// again. The heap must have room for all of it.
void CompleteVocabularyEntry(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                             const std::array<Text, 3>& fields, const std::vector<Text>& meanings);

// Reads entry after entry, from the line after the captions to the end of the file
// or until memory runs short, merging them into list as typing them in would (a word
// may come with any number of meanings, and more than once). An empty line where a
// word belongs is passed over; an entry that ends up without a meaning is taken out
// again. entryCount follows the entries added.
void ReadVocabularyEntries(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                           TextReader& file);

}  // namespace lexomat
