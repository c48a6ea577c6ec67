// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/cp437.h"
#include "pc/pc.h"
#include "state/run_state.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// What a question hands back to the run: the verdict and the text typed at it, which
// is empty only when the user left the question with Esc.
struct Verdict {
  bool correct = false;
  Text answer;
};

// German to foreign language: shows one meaning of the list's current entry, chosen
// at random, on the question row and expects the word. The word of another entry
// with that meaning is no error: the user is told it is not the one meant and asked
// again.
Verdict AskForeignWord(Pc& pc, RunState& run, const VocabularyCursor& list);

// Foreign language to German: shows the word of the list's current entry and expects
// one of its meanings, or with AskAllMeanings every meaning in turn.
Verdict AskMeanings(Pc& pc, RunState& run, const VocabularyCursor& list);

// Asks the non-empty extra fields of the current entry after a right answer; the
// first wrong one (Esc included) turns correct false and ends the questions.
void CheckExtraFields(Pc& pc, RunState& run, const VocabularyCursor& list, bool& correct);

// The verdict boxes: "R I C H T I G" for two seconds; the wrong-answer box for two
// seconds, then the whole entry card until a key is pressed.
void ShowRight(Pc& pc);
void ShowWrong(Pc& pc, const RunState& run, const VocabularyCursor& list);

}  // namespace lexomat
