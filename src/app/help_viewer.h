// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// Shows the help file LEXOMAT2.HLP page by page.
void ShowHelp(Pc& pc, RunState& run);

}  // namespace lexomat
