// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/vocabulary_file.h"

#include "pc/dos_names.h"
#include "screen/drawing.h"
#include "screen/little_room.h"
#include "screen/waits.h"
#include "state/preferences.h"
#include "vocab/free_memory.h"
#include "vocab/vocabulary_format.h"

namespace lexomat {
namespace {

const char kDiskFault[] = "Da stimmt doch etwas mit der Diskette nicht !";

// Saving needs more than this many free bytes to begin, and at least 300 after each
// entry to go on.
constexpr int32_t kFreeSpaceToBegin = 500;
constexpr RoomToGoOn kRoomToGoOn{300, false};

constexpr size_t kFileNameLength = 12;

// The language rule: a file in another language is merged into the vocabulary in
// memory only when the user agrees, and then the vocabulary keeps its language.
// False when the user said no.
bool TakeOverLanguage(Pc& pc, RunState& run, const Text& language) {
  if (language != run.settings.LanguageName && run.entryCount != 0) {
    ShowMessage(
        pc, ProgramText(pc.codePage,
                        "Achtung !! Sprachen stimmen nicht überein ! Trotzdem weitermachen (J/N)"));
    return AskYesNo(pc);
  }
  run.settings.LanguageName = language.substr(0, kLanguageNameLength);
  return true;
}

Text FileNameOf(const Text& path) {
  const SplitName split = SplitFileName(path);
  return (split.name + split.extension).substr(0, kFileNameLength);
}

}  // namespace

// ---- Writing -------------------------------------------------------------------

// A write that failed on the way: the disk had no room, or something else went wrong.
void ReportWriteFailure(Pc& pc, const TextWriter& file) {
  if (file.NoRoom()) {
    ReportLittleRoom(pc);
  } else {
    ShowMessageAndWait(pc, ProgramText(pc.codePage, kDiskFault));
  }
}

void WriteVocabularyFile(Pc& pc, RunState& run, const VocabularyCursor& list, const Text& path) {
  // The figure of the disk the file goes to: a folder of the drive may be a disk of
  // its own.
  if (pc.files.FreeSpace(path) <= kFreeSpaceToBegin) {
    ReportLittleRoom(pc);
    return;
  }
  // A file that is there already is replaced only by the whole vocabulary: a part of
  // it must never take the place of all of it.
  const bool replacing = pc.files.Exists(path);
  TextWriter file = pc.files.CreateText(path);
  if (!file.IsOpen()) {
    ReportWriteFailure(pc, file);  // a disk without a free inode has no room either
    return;
  }
  if (!WriteVocabularyHeader(file, run.settings.LanguageName, run.settings.ExtraCaptions)) {
    ReportWriteFailure(pc, file);
    return;
  }
  const EntriesWritten written =
      WriteVocabularyEntries(file, list, kRoomToGoOn, [](const VocabularyEntry&) { return true; });
  if (written == EntriesWritten::kFailed) {
    ReportWriteFailure(pc, file);  // the writer goes uncommitted: the old file stays
    return;
  }
  if (written == EntriesWritten::kStoppedForRoom && replacing) {
    ReportLittleRoom(pc);  // the writer goes uncommitted: the old file stays
    return;
  }
  if (!file.Commit()) {
    ReportWriteFailure(pc, file);
    return;
  }
  // The entries written so far make a valid new file, but the user must not take it
  // for the whole vocabulary.
  if (written == EntriesWritten::kStoppedForRoom) ReportLittleRoom(pc);
}

// ---- Reading -------------------------------------------------------------------

void ReadVocabularyFile(Pc& pc, RunState& run, VocabularyList& list, const Text& path) {
  TextReader file = pc.files.OpenText(path);
  if (!file.IsOpen()) {
    ShowMessageAndWait(pc, ProgramText(pc.codePage, "Diese Datei existiert nicht"));
    return;
  }
  if (file.ReadLine() != kVocabularySignature) {
    ShowMessageAndWait(
        pc, ProgramText(pc.codePage,
                        "Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!"));
    return;
  }
  if (!TakeOverLanguage(pc, run, file.ReadLine())) return;
  for (Text& caption : run.settings.ExtraCaptions) {
    caption = file.ReadLine().substr(0, kCaptionLength);
  }
  ShowScreenNow(pc);  // a long file takes a while
  ReadVocabularyEntries(pc.heap, list, run.entryCount, file);
  if (!file.Eof() || !HasFreeMemory(pc.heap, MemoryReserve)) {
    ShowMessageAndWait(
        pc, ProgramText(pc.codePage,
                        "Achtung! Speicherplatz wird knapp! Ladevorgang wird abgebrochen!"));
  }
  WritePreferences(pc, run.startDirectory, run.settings);
  run.currentFileName = FileNameOf(path);
}

}  // namespace lexomat
