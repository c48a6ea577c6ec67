// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/flying_letter.h"

#include "screen/drawing.h"

namespace lexomat {

// Draws and erases the character row by row along a straight line upwards; a start above the
// target draws nothing.
void FlyCharacter(Pc& pc, int x1, int y1, int x2, int y2, char c) {
  if (y1 < y2) return;
  if (y1 == y2) {
    // No rows to fly over: the character simply lands.
    WriteAt(pc, x2, y2, Text(1, c));
    pc.screen.MoveCursor(x2, y2);
    return;
  }
  for (int r = y1; r >= y2; --r) {
    // Equal rows have returned already, so the divisor is not zero; from (10, 20) to (20, 10), row
    // 15 gives column 15.
    int x = x1 + static_cast<int>(static_cast<double>(x2 - x1) * (r - y1) / (y2 - y1));
    WriteAt(pc, x, r, Text(1, c));
    pc.screen.MoveCursor(x, r);
    if (!pc.keyboard.KeyPressed()) pc.timer.Delay(2);
    if (r != y2) {
      WriteAt(pc, x, r, " ");
      pc.screen.MoveCursor(x, r);
    }
  }
}

}  // namespace lexomat
