// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/cp437.h"
#include "pc/pc.h"

namespace lexomat {

// The one input field of the system. It edits a line in place from the cursor's
// position, width characters visible (plus one cell for the cursor behind them),
// scrolling horizontally; a field that would reach the last column shows fewer, so
// that it ends at column 79. Enter returns the text and clears inputCancelled; Esc
// returns the empty text and sets it.
Text EditLine(Pc& pc, bool& inputCancelled, int maxLength, int width, const Text& text);

}  // namespace lexomat
