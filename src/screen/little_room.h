// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"

namespace lexomat {

// The one message for a disk without room for what is being saved (a vocabulary
// file, the wrong-answers file, the preferences), shown for 3000 milliseconds.
void ReportLittleRoom(Pc& pc);

}  // namespace lexomat
