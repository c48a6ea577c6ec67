#include "practice/wrong_answers.h"

#include "files/vocabulary_file.h"

namespace lexomat {
namespace {

const char kWrongAnswersFile[] = "Falsche.vok";

// Writing goes on only while more than this many bytes are free.
constexpr int32_t kFreeSpaceToGoOn = 300;

bool DiskNearlyFull(const Pc& pc) { return pc.files.FreeSpace() <= kFreeSpaceToGoOn; }

// The vocabulary path, then "\Falsche.vok": a path that names a drive ("C:") means
// its root, as an empty path means the root of the current drive. A path that ends in
// a backslash already (the root "C:\") gets no second one.
Text WrongAnswersPath(const Text& vocabularyPath) {
  if (!vocabularyPath.empty() && vocabularyPath.back() == '\\') return vocabularyPath + kWrongAnswersFile;
  return vocabularyPath + "\\" + kWrongAnswersFile;
}

}  // namespace

bool WriteWrongAnswers(Pc& pc, const RunState& run, const AnswerMark* marks,
                       const VocabularyList& list) {
  const Text path = WrongAnswersPath(run.settings.VocabularyPath);
  // An old file is replaced only by a whole one.
  const bool replacing = pc.files.Exists(path);
  TextWriter file = pc.files.CreateText(path);
  if (!file.IsOpen()) return true;
  // A file without even its header could not be read again: the old one is kept.
  if (DiskNearlyFull(pc)) return false;
  if (!WriteVocabularyHeader(file, run.settings)) return !file.NoRoom();

  const VocabularyEntry* entry = list.first;
  const AnswerMark* mark = marks;
  for (; mark != nullptr && entry != nullptr; mark = mark->next, entry = entry->next) {
    // Asked between entries only, so that every entry in the file is complete.
    if (DiskNearlyFull(pc)) break;
    if (mark->answeredWrong && !WriteVocabularyEntry(file, *entry)) return !file.NoRoom();
  }
  const bool whole = mark == nullptr || entry == nullptr;
  if (!whole && replacing) return false;
  if (!file.Commit()) return !file.NoRoom();
  return whole;
}

}  // namespace lexomat
