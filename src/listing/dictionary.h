// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// F10: the vocabulary as it is stored, foreign words with their German meanings, in
// the browser. The main list's current entry stays where it was.
void ShowForeignGermanDictionary(Pc& pc, RunState& run);

// F9: every German meaning as an entry with the foreign words that have it, built as
// a list of its own, shown in the browser and released again. The vocabulary, its
// current entry and the entry count stay as they were.
void ShowGermanForeignDictionary(Pc& pc, RunState& run);

}  // namespace lexomat
