// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/answer_checking.h"

#include <new>

#include "screen/drawing.h"
#include "screen/line_editor.h"
#include "screen/waits.h"
#include "views/entry_card.h"
#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

constexpr int kQuestionRow = 9;
// A verdict stays on the screen this long.
constexpr int kVerdictTime = 2000;

bool SameKey(const Text& a, const Text& b, const CodePage& page) {
  return ComparisonKey(StoredText(a), page) == ComparisonKey(StoredText(b), page);
}

// Every answer is typed into an empty field of 35 characters at the cursor.
Text ReadAnswer(Pc& pc, RunState& run) {
  return EditLine(pc, run.inputCancelled, kTextFieldLength, kTextFieldLength, Text());
}

// An entry without a meaning (a file can hold one) cannot be asked in either
// direction: it passes as answered right without a question, so that the run can
// still come to its end.
bool NothingToAsk(const VocabularyEntry& entry) { return entry.meanings == nullptr; }
Verdict PassedUnasked(const VocabularyEntry& entry) { return Verdict{true, entry.word}; }

// Walks round the meanings from the first, moving on before every draw, and stops
// at the first draw of 9 out of 0 to 9.
const Meaning& ChooseMeaning(Pc& pc, const VocabularyEntry& entry) {
  const Meaning* meaning = entry.meanings;
  do {
    meaning = meaning->next != nullptr ? meaning->next : entry.meanings;
  } while (pc.random.Next(10) != 9);
  return *meaning;
}

// A right answer that is not the one asked for: the hint stands beside the "RICHTIG"
// box while it is shown, and nothing is counted.
void ShowRightWithHint(Pc& pc, const char* hint) {
  DrawFrame(pc, 25, 14, 55, 16, kPlainFrame);
  SetColour(pc, LightRed);
  WriteAt(pc, 28, 15, ProgramText(pc.codePage, hint));
  ShowRight(pc);
  ClearArea(pc, 25, 14, 55, 16);
}

// The copy of the asked entry's meanings that are still to be given; freed when the
// question ends, however it ends.
struct PendingMeanings {
  AccountedHeap& heap;
  Meaning* first = nullptr;
  ~PendingMeanings() { ClearMeanings(heap, first); }
};

// Without the memory for the copy the word is asked as with AskAllMeanings off:
// one meaning makes it right.
Meaning* CopyPending(AccountedHeap& heap, const Meaning* meanings) {
  try {
    return CopyMeanings(heap, meanings);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The question of an extra field stops two columns before the frame, so that the
// answer field behind it keeps a character and the cursor's cell (the field ends at
// column 79 and scrolls); a long caption with a long word is cut off there.
constexpr int kLastQuestionColumn = 77;

// Writes from the cursor on, as far as the question may reach.
void WriteQuestionPart(Pc& pc, Colour colour, const Text& text) {
  SetColour(pc, colour);
  const int room = kLastQuestionColumn + 1 - pc.screen.CursorColumn();
  if (room > 0) pc.screen.Write(text.substr(0, static_cast<size_t>(room)));
}

void AskExtraField(Pc& pc, const Text& caption, const Text& word) {
  SetColour(pc, LightRed);
  ClearArea(pc, 11, kQuestionRow, 79, kQuestionRow);
  pc.screen.MoveCursor(11, kQuestionRow);
  WriteQuestionPart(pc, LightRed, caption);
  WriteQuestionPart(pc, Magenta, ProgramText(pc.codePage, " von "));
  WriteQuestionPart(pc, LightCyan, word);
  WriteQuestionPart(pc, Magenta, ProgramText(pc.codePage, " ? "));
}

}  // namespace

Verdict AskForeignWord(Pc& pc, RunState& run, const VocabularyCursor& list) {
  const VocabularyEntry& entry = *list.current;
  if (NothingToAsk(entry)) return PassedUnasked(entry);
  FlushKeyboard(pc);
  const Text& shown = ChooseMeaning(pc, entry).text;

  SetColour(pc, LightCyan);
  ClearArea(pc, 13, kQuestionRow, 79, kQuestionRow);
  WriteAt(pc, 13, kQuestionRow, shown + " ?");
  const int field = pc.screen.CursorColumn() + 1;

  Verdict verdict;
  run.inputCancelled = false;
  do {
    ClearArea(pc, field, kQuestionRow, 79, kQuestionRow);
    pc.screen.MoveCursor(field, kQuestionRow);
    verdict.answer = ReadAnswer(pc, run);
    verdict.correct = false;
    if (verdict.answer.empty()) continue;  // Enter asks again, Esc leaves
    if (SameKey(verdict.answer, entry.word, pc.codePage)) {
      ShowRight(pc);
      verdict.correct = true;
    } else if (WordHasMeaning(list.first, verdict.answer, shown, pc.codePage)) {
      ShowRightWithHint(pc, "Aber das ist nicht gemeint");
      verdict.answer.clear();
    } else {
      ShowWrong(pc, run, list);
    }
  } while (verdict.answer.empty() && !run.inputCancelled);
  return verdict;
}

Verdict AskMeanings(Pc& pc, RunState& run, const VocabularyCursor& list) {
  const VocabularyEntry& entry = *list.current;
  if (NothingToAsk(entry)) return PassedUnasked(entry);
  FlushKeyboard(pc);
  PendingMeanings pending{pc.heap};
  if (run.settings.AskAllMeanings) pending.first = CopyPending(pc.heap, entry.meanings);

  Verdict verdict;
  do {
    SetColour(pc, LightCyan);
    ClearArea(pc, 13, kQuestionRow, 79, kQuestionRow);
    WriteAt(pc, 13, kQuestionRow, entry.word + " ? ");
    run.inputCancelled = false;
    do {
      verdict.answer = ReadAnswer(pc, run);
    } while (verdict.answer.empty() && !run.inputCancelled);

    verdict.correct = false;
    if (verdict.answer.empty()) break;
    if (FindMeaning(entry.meanings, verdict.answer, pc.codePage)) {
      if (pending.first != nullptr && !FindMeaning(pending.first, verdict.answer, pc.codePage)) {
        ShowRightWithHint(pc, "Aber das hatten wir schon");
      } else {
        ShowRight(pc);
      }
      RemoveMeaning(pc.heap, pending.first, verdict.answer, pc.codePage);
      verdict.correct = pending.first == nullptr;
    } else {
      ShowWrong(pc, run, list);
      ClearMeanings(pc.heap, pending.first);
    }
  } while (pending.first != nullptr);
  return verdict;
}

void CheckExtraFields(Pc& pc, RunState& run, const VocabularyCursor& list, bool& correct) {
  const VocabularyEntry& entry = *list.current;
  FlushKeyboard(pc);
  correct = true;
  ClearArea(pc, 2, kQuestionRow, 79, kQuestionRow);
  SetColour(pc, Magenta);
  WriteAt(pc, 3, kQuestionRow, "Was ist ");
  for (int i = 1; i <= 3 && correct; ++i) {
    const Text field = GetExtraField(entry, i);
    if (field.empty()) continue;
    AskExtraField(pc, run.settings.ExtraCaptions[i - 1], entry.word);
    if (SameKey(ReadAnswer(pc, run), field, pc.codePage)) {
      ShowRight(pc);
    } else {
      ShowWrong(pc, run, list);
      correct = false;
    }
  }
}

void ShowRight(Pc& pc) {
  ShowBoxForAWhile(pc, 32, 11, 48, 13, kVerdictTime, [&] { WriteCentered(pc, 40, 12, "RICHTIG"); });
}

void ShowWrong(Pc& pc, const RunState& run, const VocabularyCursor& list) {
  ShowBoxForAWhile(pc, 22, 11, 58, 13, kVerdictTime,
                   [&] { WriteAt(pc, 24, 12, "FALSCH, die richtige Antwort ist :"); });
  ShowEntry(pc, run, 11, 21, 1, list);
  FlushKeyboard(pc);
  WaitForKey(pc);
  ClearArea(pc, 2, 11, 79, 21);
}

}  // namespace lexomat
