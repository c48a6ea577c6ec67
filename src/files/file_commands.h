// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// The four commands on vocabulary files. Each draws its screen, lets the user pick
// the file in the file selection dialog (starting in the vocabulary path) and goes
// back to the start directory before it returns, whatever happened.

// F1: deletes a file after asking.
void DeleteVocabularyFile(Pc& pc, RunState& run);
// F2: saves the vocabulary under the chosen name with the extension .VOK.
void SaveVocabulary(Pc& pc, RunState& run);
// F3: replaces the vocabulary by the file's, asking first when there is one.
void LoadVocabulary(Pc& pc, RunState& run);
// F4: adds the file's vocabulary to the one in memory.
void MergeVocabulary(Pc& pc, RunState& run);

}  // namespace lexomat
