// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"

namespace lexomat {

// The character flies from (x1, y1) up to (x2, y2), a row at a time, and lands there;
// a key waiting takes the pauses away (and stays to be read).
void FlyCharacter(Pc& pc, int x1, int y1, int x2, int y2, char c);

}  // namespace lexomat
