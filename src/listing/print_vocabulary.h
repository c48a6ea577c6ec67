// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// F8: the setup screen for the page length and width, then the whole vocabulary on
// the printer, entry by entry in list order, sheet by sheet.
void PrintVocabulary(Pc& pc, RunState& run);

}  // namespace lexomat
