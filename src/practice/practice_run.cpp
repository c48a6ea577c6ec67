// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practice_run.h"

#include <memory>

#include "practice/answer_checking.h"
#include "practice/grading.h"
#include "practice/wrong_answers.h"
#include "screen/drawing.h"
#include "screen/formatting.h"
#include "screen/little_room.h"
#include "screen/waits.h"
#include "vocab/free_memory.h"

namespace lexomat {
namespace {

constexpr int64_t kMarkSize = 6;

struct Tally {
  uint32_t right = 0;
  uint32_t errors = 0;
  bool anyWrong = false;
};

void DrawPracticeScreen(Pc& pc, const RunState& run, bool fromGerman) {
  const Text& language = run.settings.LanguageName;
  ClearScreen(pc);
  ScreenHeader(pc, Text(20, ' '));
  // Both titles are 26 characters and the language name: centred on column 40.
  const Text title = fromGerman ? "Vokabelabfrage Deutsch -> " + language
                                : "Vokabelabfrage " + language + " -> Deutsch";
  WriteAt(pc, 27 - static_cast<int>(language.size()) / 2, 2, title);
  DrawFrame(pc, 2, 5, 27, 7, kPlainFrame);
  DrawFrame(pc, 28, 5, 53, 7, kPlainFrame);
  DrawFrame(pc, 54, 5, 79, 7, kPlainFrame);
  DrawFrame(pc, 1, 8, 80, 10, kBandAcross);
  DrawFooter(pc);
  SetColour(pc, LightRed);
  WriteAt(pc, 4, 6, "Vokabelzahl :");
  WriteAt(pc, 30, 6, ProgramText(pc.codePage, "Vokabeln übrig :"));
  WriteAt(pc, 56, 6, "Fehler :");
}

// What the counters show.
struct Counters {
  int32_t entryCount = 0;
  uint32_t remaining = 0;
  uint32_t errors = 0;
};

void ShowCounters(Pc& pc, const Counters& counters) {
  const uint32_t remaining = counters.remaining;
  ClearArea(pc, 2, 9, 79, 9);
  SetColour(pc, Magenta);
  WriteAt(pc, 3, 9, ProgramText(pc.codePage, "Was heißt"));
  SetColour(pc, Cyan);
  WriteAt(pc, 18, 6, IntToText(counters.entryCount));
  // The blank erases the last digit of a longer number shown before; from six digits
  // on it would reach the frame.
  WriteAt(pc, 47, 6, IntToText(static_cast<int32_t>(remaining)) + (remaining < 100000 ? " " : ""));
  WriteAt(pc, 65, 6, IntToText(static_cast<int32_t>(counters.errors)));
}

Verdict AskQuestion(Pc& pc, RunState& run, const VocabularyCursor& list, bool fromGerman) {
  Verdict verdict = fromGerman ? AskForeignWord(pc, run, list) : AskMeanings(pc, run, list);
  if (verdict.correct && run.settings.ExtendedQuery && !run.settings.ExtraCaptions[0].empty())
    CheckExtraFields(pc, run, list, verdict.correct);
  return verdict;
}

// An empty answer is Esc at the main question and counts nothing.
void Count(const Verdict& verdict, AnswerMark* mark, Tally& tally) {
  if (verdict.correct) {
    ++tally.right;
    if (mark != nullptr) mark->answeredRight = true;
  } else if (!verdict.answer.empty()) {
    ++tally.errors;
    if (mark != nullptr) {
      mark->answeredWrong = true;
      tally.anyWrong = true;
    }
  }
}

}  // namespace

AnswerMarks::AnswerMarks(AccountedHeap& heap, const VocabularyCursor& list, int32_t entryCount)
    : heap_(heap) {
  if (!HasFreeMemory(heap, static_cast<int32_t>(entryCount * kMarkSize + MemoryReserve))) return;
  AnswerMark** tail = &first_;
  for (const VocabularyEntry* e = list.first; e != nullptr; e = e->next) {
    auto mark = std::make_unique<AnswerMark>();
    if (!heap.Take(kMarkSize)) {
      Release();  // all marks or none: the run then goes on without them
      return;
    }
    *tail = mark.release();
    tail = &(*tail)->next;
  }
}

AnswerMarks::~AnswerMarks() { Release(); }

void AnswerMarks::Release() noexcept {
  while (first_ != nullptr) {
    AnswerMark* mark = first_;
    first_ = mark->next;
    heap_.Give(kMarkSize);
    delete mark;
  }
}

uint32_t PickNextWord(Pc& pc, PracticeCursor& cursor, uint32_t remaining) {
  VocabularyCursor& list = cursor.list;
  uint32_t steps = 0;
  for (;;) {
    ++steps;
    if (list.current->next != nullptr) {
      list.current = list.current->next;
      if (cursor.mark != nullptr) cursor.mark = cursor.mark->next;
    } else {
      list.current = list.first;
      cursor.mark = cursor.firstMark;
    }
    if (pc.random.Next(remaining + 1) % 200 != 1) continue;
    if (cursor.mark != nullptr && cursor.mark->answeredRight) continue;
    return steps;
  }
}

void PracticeRun(Pc& pc, RunState& run, VocabularyList& list, bool fromGerman) {
  if (IsEmpty(list)) {
    ShowMessageAndWait(pc, "Keine Vokabeln im Speicher");
    run.inputCancelled = true;
    return;
  }
  AnswerMarks marks(pc.heap, list, run.entryCount);
  DrawPracticeScreen(pc, run, fromGerman);

  PracticeCursor cursor{list, marks.First(), marks.First()};
  cursor.list.current = cursor.list.first;
  Tally tally;
  Verdict verdict;
  Counters shown;
  do {
    const uint32_t remaining = static_cast<uint32_t>(run.entryCount) - tally.right;
    shown = Counters{run.entryCount, remaining, tally.errors};
    ShowCounters(pc, shown);
    PickNextWord(pc, cursor, remaining);
    verdict = AskQuestion(pc, run, cursor.list, fromGerman);
    Count(verdict, cursor.mark, tally);
  } while (!verdict.answer.empty() && tally.right != static_cast<uint32_t>(run.entryCount));
  run.inputCancelled = verdict.answer.empty();

  if (tally.right + tally.errors != 0) {
    ShowResult(pc, tally.right, tally.errors);
    if (tally.anyWrong && !WriteWrongAnswers(pc, run, marks.First(), cursor.list)) {
      // The message takes the screen for a while; the screen comes back after it as
      // it stood, counters and result.
      ReportLittleRoom(pc);
      DrawPracticeScreen(pc, run, fromGerman);
      ShowCounters(pc, shown);
      ShowResult(pc, tally.right, tally.errors);
    }
    ShowClosingPrompt(pc);
  }
}

}  // namespace lexomat
