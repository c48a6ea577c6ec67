// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// F7: the user picks one entry in the browser and deletes it after a question, or
// picks the entry "*****" that stands for the whole vocabulary and deletes everything.
// When the vocabulary ends up empty, the current file name goes too.
void DeleteVocabulary(Pc& pc, RunState& run);

}  // namespace lexomat
