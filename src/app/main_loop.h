// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// The main menu's loop: keeps the clock running while it waits, turns each key into
// its command and redraws the menu after it; returns when the user confirms leaving.
void RunMainLoop(Pc& pc, RunState& run);

}  // namespace lexomat
