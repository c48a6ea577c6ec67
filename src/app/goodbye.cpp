// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/goodbye.h"

#include "screen/drawing.h"
#include "screen/waits.h"

namespace lexomat {

// Shows the farewell first, because clearing the screen afterwards wipes it.
void SayGoodbye(Pc& pc) {
  ShowMessageAndWait(pc, ProgramText(pc.codePage, "Schönen Tag noch !"));
  CursorOn(pc);
  ClearScreen(pc);
}

}  // namespace lexomat
