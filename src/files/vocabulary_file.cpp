#include "files/vocabulary_file.h"

#include <array>

#include "screen/little_room.h"
#include "screen/primitives.h"
#include "vocab/extra_fields.h"
#include "vocab/free_memory.h"
#include "vocab/meaning_adder.h"

namespace lexomat {
namespace {

const char kSignature[] = "Lexomat by Quendril";
const char kDiskFault[] = "Da stimmt doch etwas mit der Diskette nicht !";

// Saving needs more than this many free bytes to begin, and at least the second
// figure after each entry to go on.
constexpr int32_t kFreeSpaceToBegin = 500;
constexpr int32_t kFreeSpaceToGoOn = 300;

// The largest node reading adds: an extra block of three full fields, a length byte
// each. An entry takes 13 + 35 bytes and a meaning 5 + 35.
constexpr int32_t kLargestNode = 3 + 3 * static_cast<int32_t>(MaxTextLength);

constexpr size_t kFileNameLength = 12;

// The language rule: a file in another language is merged into the vocabulary in
// memory only when the user agrees, and then the vocabulary keeps its language.
// False when the user said no.
bool TakeOverLanguage(Pc& pc, RunState& run, const Text& language) {
  if (language != run.settings.LanguageName && run.entryCount != 0) {
    ShowMessage(pc, Cp437("Achtung !! Sprachen stimmen nicht überein ! Trotzdem weitermachen (J/N)"));
    return AskYesNo(pc);
  }
  run.settings.LanguageName = language.substr(0, kLanguageNameLength);
  return true;
}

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

// Reads one entry after its word line. An entry that ends up without a meaning is
// taken out again: every entry of the vocabulary has at least one. False when the
// heap ran too low to go on.
bool ReadEntry(Pc& pc, RunState& run, VocabularyList& list, TextReader& file, const Text& word,
               MeaningAdder& meanings) {
  if (!HasRoomForNode(pc.heap)) return false;
  InsertWord(pc.heap, list, run.entryCount, word);
  const std::array<Text, 3> fields = ReadExtraFields(file);
  bool room = HasRoomForNode(pc.heap);
  // Without a first field the entry keeps the fields it already had.
  if (room && !fields[0].empty()) {
    SetExtraFields(pc.heap, *list.current, fields[0], fields[1], fields[2]);
  }
  while (room) {
    const Text meaning = file.ReadLine();
    if (meaning.empty()) break;
    meanings.Add(pc.heap, list, meaning);
    room = HasRoomForNode(pc.heap);
  }
  if (list.current->meanings == nullptr) {
    RemoveEntry(pc.heap, list);
    --run.entryCount;
  }
  return room;
}

// Reads entry after entry to the end of the file, or until memory runs short. An
// empty line where a word belongs (blank lines after the last entry) is passed over.
// A word may come with any number of meanings, and more than once.
void ReadEntries(Pc& pc, RunState& run, VocabularyList& list, TextReader& file) {
  MeaningAdder meanings;
  while (!file.Eof()) {
    const Text word = file.ReadLine();
    if (word.empty()) continue;
    if (!ReadEntry(pc, run, list, file, word, meanings)) return;
    if (!HasFreeMemory(pc.heap, MemoryReserve)) return;
  }
}

Text FileNameOf(const Text& path) {
  const SplitName split = SplitFileName(path);
  return (split.name + split.extension).substr(0, kFileNameLength);
}

}  // namespace

// ---- Writing -------------------------------------------------------------------

bool WriteVocabularyHeader(TextWriter& file, const Settings& settings) {
  return file.WriteLine(kSignature) && file.WriteLine(settings.LanguageName) &&
         file.WriteLine(settings.ExtraCaptions[0]) && file.WriteLine(settings.ExtraCaptions[1]) &&
         file.WriteLine(settings.ExtraCaptions[2]);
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

// A write that failed on the way: the disk had no room, or something else went wrong.
void ReportWriteFailure(Pc& pc, const TextWriter& file) {
  if (file.NoRoom()) {
    ReportLittleRoom(pc);
  } else {
    ShowMessageAndWait(pc, Cp437(kDiskFault));
  }
}

void WriteVocabularyFile(Pc& pc, RunState& run, const VocabularyList& list, const Text& path) {
  if (pc.files.FreeSpace() <= kFreeSpaceToBegin) {
    ReportLittleRoom(pc);
    return;
  }
  // A file that is there already is replaced only by the whole vocabulary: a part of
  // it must never take the place of all of it.
  const bool replacing = pc.files.Exists(path);
  TextWriter file = pc.files.CreateText(path);
  if (!file.IsOpen()) {
    ShowMessageAndWait(pc, Cp437(kDiskFault));
    return;
  }
  if (!WriteVocabularyHeader(file, run.settings)) {
    ReportWriteFailure(pc, file);
    return;
  }
  // The free space is asked between entries only, so that every entry in the file
  // is complete.
  const VocabularyEntry* entry = list.first;
  while (entry != nullptr) {
    if (!WriteVocabularyEntry(file, *entry)) {
      ReportWriteFailure(pc, file);  // the writer goes uncommitted: the old file stays
      return;
    }
    entry = entry->next;
    if (entry != nullptr && pc.files.FreeSpace() < kFreeSpaceToGoOn) break;
  }
  if (entry != nullptr && replacing) {
    ReportLittleRoom(pc);  // the writer goes uncommitted: the old file stays
    return;
  }
  if (!file.Commit()) {
    ReportWriteFailure(pc, file);
    return;
  }
  // The entries written so far make a valid new file, but the user must not take it
  // for the whole vocabulary.
  if (entry != nullptr) ReportLittleRoom(pc);
}

// ---- Reading -------------------------------------------------------------------

void ReadVocabularyFile(Pc& pc, RunState& run, VocabularyList& list, const Text& path) {
  TextReader file = pc.files.OpenText(path);
  if (!file.IsOpen()) {
    ShowMessageAndWait(pc, Cp437("Diese Datei existiert nicht"));
    return;
  }
  if (file.ReadLine() != kSignature) {
    ShowMessageAndWait(pc, Cp437("Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!"));
    return;
  }
  if (!TakeOverLanguage(pc, run, file.ReadLine())) return;
  for (Text& caption : run.settings.ExtraCaptions) {
    caption = file.ReadLine().substr(0, kCaptionLength);
  }
  ShowScreenNow(pc);  // a long file takes a while
  ReadEntries(pc, run, list, file);
  if (!file.Eof() || !HasFreeMemory(pc.heap, MemoryReserve)) {
    ShowMessageAndWait(pc, Cp437("Achtung! Speicherplatz wird knapp! Ladevorgang wird abgebrochen!"));
  }
  WritePreferences(pc, run.startDirectory, run.settings);
  run.currentFileName = FileNameOf(path);
}

}  // namespace lexomat
