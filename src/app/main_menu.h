// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// The screen from which every command starts: the commands in framed boxes with
// their keys, and the status panel with free memory, entry count and current file.
// The clock and the date are written by the main loop.
void DrawMainMenu(Pc& pc, const RunState& run);

}  // namespace lexomat
