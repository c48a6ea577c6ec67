// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// Builds the title picture of LEXOMAT2.1ST from flying characters and waits for a
// key. False when the file is missing: the messages have been shown, the cursor is
// back and the screen is clear, and the program is to end.
bool ShowTitle(Pc& pc, const RunState& run);

}  // namespace lexomat
