// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/little_room.h"

#include "screen/waits.h"

namespace lexomat {

void ReportLittleRoom(Pc& pc) {
  ShowMessageAndWait(pc, Cp437("Es ist doch etwas wenig Platz auf der Diskette!"));
}

}  // namespace lexomat
