// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Lets the user pick an entry of the list that cursor stands on: a page of words in
// two columns between rows top and middle with the current entry marked, its card from
// middle + 1 to bottom. Starts at the first entry. On return the cursor's current is
// the entry marked when the user pressed Enter (inputCancelled false) or Esc
// (inputCancelled true). The list does not change. An empty list is reported and
// counts as cancelled.
void BrowseVocabulary(Pc& pc, RunState& run, VocabularyCursor& cursor, int top, int middle,
                      int bottom);

// The same on the list itself: its current entry is the one marked on return.
void BrowseVocabulary(Pc& pc, RunState& run, VocabularyList& list, int top, int middle, int bottom);

}  // namespace lexomat
