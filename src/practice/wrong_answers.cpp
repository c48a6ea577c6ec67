#include "practice/wrong_answers.h"

#include "app/settings.h"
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

void WriteWrongAnswers(Pc& pc, const RunState& run, const AnswerMark* marks,
                       const VocabularyList& list) {
  TextWriter file = pc.files.CreateText(WrongAnswersPath(run.settings.VocabularyPath));
  // A file without even its header could not be read again: the old one is kept.
  if (!file.IsOpen() || DiskNearlyFull(pc)) return;
  if (!WriteVocabularyHeader(file, run.settings)) return;

  const VocabularyEntry* entry = list.first;
  for (const AnswerMark* mark = marks; mark != nullptr && entry != nullptr;
       mark = mark->next, entry = entry->next) {
    // Asked between entries only, so that every entry in the file is complete.
    if (DiskNearlyFull(pc)) break;
    if (mark->answeredWrong && !WriteVocabularyEntry(file, *entry)) return;
  }
  file.Commit();
}

}  // namespace lexomat
