// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"

namespace lexomat {

// How the program takes its leave: "Schönen Tag noch !" for its time, then the cursor
// shows again on a cleared screen.
void SayGoodbye(Pc& pc);

}  // namespace lexomat
