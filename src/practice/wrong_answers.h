// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "practice/practice_run.h"
#include "state/run_state.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Writes the words whose mark says answered wrong, in list order, as a vocabulary
// file "Falsche.vok" in the vocabulary path, replacing the one of an earlier run.
// marks and the list's entries are walked in step from the first of each. Silent:
// when the file cannot be written the old one stays as it was. When the disk gets
// too full, an old file stays too, and a new one keeps the entries written so far,
// each complete; the result then is false, so that the run can tell the user. So it
// is when the file cannot even be made for want of room (no free inode).
bool WriteWrongAnswers(Pc& pc, const RunState& run, const AnswerMark* marks,
                       const VocabularyCursor& list);

}  // namespace lexomat
