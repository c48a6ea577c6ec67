#include "practice/wrong_answers.h"

#include "app/settings.h"
#include "files/vocabulary_file.h"

namespace lexomat {
namespace {

const char kWrongAnswersFile[] = "Falsche.vok";

// Writing goes on only while more than this many bytes are free.
constexpr int32_t kFreeSpaceToGoOn = 300;

bool DiskNearlyFull(const Pc& pc) { return pc.files.FreeSpace() <= kFreeSpaceToGoOn; }

}  // namespace

void WriteWrongAnswers(Pc& pc, const RunState& run, const AnswerMark* marks,
                       const VocabularyList& list) {
  TextWriter file = pc.files.CreateText(DataFilePath(run.settings.VocabularyPath, kWrongAnswersFile));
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
