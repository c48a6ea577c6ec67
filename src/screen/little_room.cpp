#include "screen/little_room.h"

#include "screen/primitives.h"

namespace lexomat {

void ReportLittleRoom(Pc& pc) {
  ShowMessage(pc, Cp437("Es ist doch etwas wenig Platz auf der Diskette!"));
  pc.timer.Delay(3000);
}

}  // namespace lexomat
