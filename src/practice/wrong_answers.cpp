// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/wrong_answers.h"

#include "vocab/vocabulary_format.h"

namespace lexomat {
namespace {

const char kWrongAnswersFile[] = "Falsche.vok";

// Writing goes on only while more than 300 bytes are free, asked before each entry.
constexpr RoomToGoOn kRoomToGoOn{301, true};

bool DiskNearlyFull(const TextWriter& file) { return file.FreeSpace() < kRoomToGoOn.leastFree; }

// The vocabulary path, then "\Falsche.vok": a path that names a drive ("C:") means
// its root, as an empty path means the root of the current drive. A path that ends in
// a backslash already (the root "C:\") gets no second one.
Text WrongAnswersPath(const Text& vocabularyPath) {
  if (!vocabularyPath.empty() && vocabularyPath.back() == '\\')
    return vocabularyPath + kWrongAnswersFile;
  return vocabularyPath + "\\" + kWrongAnswersFile;
}

}  // namespace

bool WriteWrongAnswers(Pc& pc, const RunState& run, const AnswerMark* marks,
                       const VocabularyCursor& list) {
  const Text path = WrongAnswersPath(run.settings.VocabularyPath);
  // An old file is replaced only by a whole one.
  const bool replacing = pc.files.Exists(path);
  TextWriter file = pc.files.CreateText(path);
  if (!file.IsOpen()) return !file.NoRoom();
  // A file without even its header could not be read again: the old one is kept.
  if (DiskNearlyFull(file)) return false;
  if (!WriteVocabularyHeader(file, run.settings.LanguageName, run.settings.ExtraCaptions))
    return !file.NoRoom();

  // The marks go along the entries, one for each; without marks (memory was too short
  // for them) no entry is known to be wrong.
  const AnswerMark* mark = marks;
  EntriesWritten written = EntriesWritten::kAll;
  if (marks != nullptr) {
    written = WriteVocabularyEntries(file, list, kRoomToGoOn, [&mark](const VocabularyEntry&) {
      const bool wrong = mark->answeredWrong;
      mark = mark->next;
      return wrong;
    });
  }
  if (written == EntriesWritten::kFailed) return !file.NoRoom();
  const bool whole = written == EntriesWritten::kAll;
  if (!whole && replacing) return false;
  if (!file.Commit()) return !file.NoRoom();
  return whole;
}

}  // namespace lexomat
