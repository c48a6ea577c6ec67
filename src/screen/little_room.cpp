// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/little_room.h"

#include "pc/program_text.h"
#include "screen/waits.h"

namespace lexomat {

// Shows a fixed German message through ShowMessageAndWait, which holds up the caller until its
// pause ends.
void ReportLittleRoom(Pc& pc) {
  ShowMessageAndWait(pc,
                     ProgramText(pc.codePage, "Es ist doch etwas wenig Platz auf der Diskette!"));
}

}  // namespace lexomat
