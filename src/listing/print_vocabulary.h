#pragma once
#include "state/run_state.h"
#include "platform/pc.h"

namespace lexomat {

// F8: the setup screen for the page length and width, then the whole vocabulary on
// the printer, entry by entry in list order, sheet by sheet.
void PrintVocabulary(Pc& pc, RunState& run);

}  // namespace lexomat
