// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// The settings screen: directions, meaning mode, extended query with its captions,
// language name and vocabulary path. Enter stores the settings, Esc reads the stored
// ones back.
void EditSettings(Pc& pc, RunState& run);

}  // namespace lexomat
