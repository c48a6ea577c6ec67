// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// Gives every piece of the run's state its starting value; the start directory is
// the current directory at this moment.
void SetDefaults(Pc& pc, RunState& run);

// The program on a PC whose console and printer port are ready: prepares the screen,
// shows the title, reads the settings, runs the main menu until the user leaves and
// says goodbye. Returns the exit code.
int RunLexomat(Pc& pc, RunState& run);

}  // namespace lexomat
