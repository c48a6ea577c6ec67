// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pc/accounted_heap.h"
#include "pc/pc.h"
#include "state/run_state.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// What a run knows of one entry: answered right (not asked again) and answered wrong
// at least once (it goes into the wrong-answers file).
struct AnswerMark {
  AnswerMark* next = nullptr;
  bool answeredRight = false;
  bool answeredWrong = false;
};

// The marks of one run, one per entry in the order of the list. Each takes 6 bytes of
// the heap; they are built only when EntryCount × 6 bytes are free on top of the
// memory reserve, else the run has none (First() is null). The owner gives every
// byte back when it goes, however the run ends.
class AnswerMarks {
 public:
  AnswerMarks(AccountedHeap& heap, const VocabularyCursor& list, int32_t entryCount);
  ~AnswerMarks();
  AnswerMarks(const AnswerMarks&) = delete;
  AnswerMarks& operator=(const AnswerMarks&) = delete;

  AnswerMark* First() const { return first_; }

 private:
  void Release() noexcept;

  AccountedHeap& heap_;
  AnswerMark* first_ = nullptr;
};

// Where a run stands: its own cursor over the list, so that its moves leave the
// main list's current entry alone, and the mark of the current entry beside it.
struct PracticeCursor {
  VocabularyCursor list;
  AnswerMark* firstMark = nullptr;  // null when the run has no marks
  AnswerMark* mark = nullptr;       // the mark of list.current
};

// Moves the cursor on to the next word to ask: entry after entry, round the list, a
// draw of 0 to remaining at every step, until a draw whose remainder modulo 200 is 1
// falls on a word not yet answered right. remaining is the number of words not yet
// answered right, at least 1. Gives the number of steps it walked.
uint32_t PickNextWord(Pc& pc, PracticeCursor& cursor, uint32_t remaining);

// The practice command in one direction: fromGerman shows a German meaning and asks
// for the foreign word, else the other way round. Asks until every word has been
// answered right once or the user leaves a question with Esc, then shows the result
// and writes the words answered wrong to the wrong-answers file. inputCancelled is
// set on return when the list was empty or the run was left with Esc.
void PracticeRun(Pc& pc, RunState& run, VocabularyList& list, bool fromGerman);

}  // namespace lexomat
