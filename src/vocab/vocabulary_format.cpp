// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/vocabulary_format.h"

#include "vocab/extra_fields.h"
#include "vocab/free_memory.h"
#include "vocab/meaning_adder.h"

namespace lexomat {
namespace {

// The largest node reading adds: an extra block of three full fields, a length byte
// each. An entry takes 13 + 35 bytes and a meaning 5 + 35.
constexpr int32_t kLargestNode = 3 + 3 * static_cast<int32_t>(MaxTextLength);

// Up to three non-empty lines and the empty line after them. Empty fields are not
// stored in the file, so the texts come in the first fields.
std::array<Text, 3> ReadExtraFields(TextReader& file) {
  std::array<Text, 3> fields;
  for (Text& field : fields) {
    field = file.ReadLine();
    if (field.empty()) return fields;
  }
  file.ReadLine();
  return fields;
}

// The reserve keeps the heap from running out between entries; within one entry
// (a file may give a word any number of meanings) this keeps it from running out
// under a node.
bool HasRoomForNode(const AccountedHeap& heap) { return HasFreeMemory(heap, kLargestNode); }

// Reads one entry after its word line. False when the heap ran too low to go on.
bool ReadEntry(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount, TextReader& file,
               const Text& word, MeaningAdder& meanings) {
  if (!HasRoomForNode(heap)) return false;
  InsertWord(heap, list, entryCount, word);
  const std::array<Text, 3> fields = ReadExtraFields(file);
  bool room = HasRoomForNode(heap);
  // Without a first field the entry keeps the fields it already had.
  if (room && !fields[0].empty()) {
    SetExtraFields(heap, *list.current, fields[0], fields[1], fields[2]);
  }
  while (room) {
    const Text meaning = file.ReadLine();
    if (meaning.empty()) break;
    meanings.Add(heap, list, meaning);
    room = HasRoomForNode(heap);
  }
  if (list.current->meanings == nullptr) {
    RemoveEntry(heap, list);
    --entryCount;
  }
  return room;
}

}  // namespace

bool WriteVocabularyHeader(TextWriter& file, const Text& language,
                           const std::array<Text, 3>& captions) {
  return file.WriteLine(kVocabularySignature) && file.WriteLine(language) &&
         file.WriteLine(captions[0]) && file.WriteLine(captions[1]) && file.WriteLine(captions[2]);
}

bool WriteVocabularyEntry(TextWriter& file, const VocabularyEntry& entry) {
  if (!file.WriteLine(entry.word)) return false;
  for (int number = 1; number <= 3; ++number) {
    const Text field = GetExtraField(entry, number);
    if (!field.empty() && !file.WriteLine(field)) return false;
  }
  if (!file.WriteLine(Text())) return false;
  for (const Meaning* meaning = entry.meanings; meaning != nullptr; meaning = meaning->next) {
    if (!file.WriteLine(meaning->text)) return false;
  }
  return file.WriteLine(Text());
}

EntriesWritten WriteVocabularyEntries(TextWriter& file, const VocabularyCursor& list,
                                      RoomToGoOn room,
                                      const std::function<bool(const VocabularyEntry&)>& take) {
  for (const VocabularyEntry* entry = list.first; entry != nullptr; entry = entry->next) {
    const bool ask = entry != list.first || room.askBeforeFirst;
    if (ask && file.FreeSpace() < room.leastFree) return EntriesWritten::kStoppedForRoom;
    if (take(*entry) && !WriteVocabularyEntry(file, *entry)) return EntriesWritten::kFailed;
  }
  return EntriesWritten::kAll;
}

void CompleteVocabularyEntry(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                             const std::array<Text, 3>& fields, const std::vector<Text>& meanings) {
  MeaningAdder adder;
  if (!fields[0].empty()) SetExtraFields(heap, *list.current, fields[0], fields[1], fields[2]);
  for (const Text& meaning : meanings) adder.Add(heap, list, meaning);
  if (list.current->meanings == nullptr) {
    RemoveEntry(heap, list);
    --entryCount;
  }
}

void ReadVocabularyEntries(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                           TextReader& file) {
  MeaningAdder meanings;
  while (!file.Eof()) {
    const Text word = file.ReadLine();
    if (word.empty()) continue;
    if (!ReadEntry(heap, list, entryCount, file, word, meanings)) return;
    if (!HasFreeMemory(heap, MemoryReserve)) return;
  }
}

}  // namespace lexomat
