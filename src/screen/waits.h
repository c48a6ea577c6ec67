// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

#include "pc/cp437.h"
#include "pc/pc.h"

namespace lexomat {

// Questions and waits: what stays on the screen for a while, and the keys that answer.

// The message screen with the text, kept for the 3000 milliseconds a message stays.
void ShowMessageAndWait(Pc& pc, const Text& text);
// A framed box that stays for a while and goes again: the frame, the text (written in
// light red by `write`), the pause, the box's cells cleared.
void ShowBoxForAWhile(Pc& pc, int x1, int y1, int x2, int y2, int milliseconds,
                      const std::function<void()>& write);
// Waits for J (or Y) or N, in either case; other keys are no answer.
bool AskYesNo(Pc& pc);
// Waits for a fresh key: keys typed ahead are dropped first.
void WaitForKey(Pc& pc);
void FlushKeyboard(Pc& pc);
// The display shows the screen's cells whenever the program waits (for a key or a
// delay); this brings it up to date now, before work that keeps the program busy for
// a while, so that what the screen says about that work is seen.
void ShowScreenNow(Pc& pc);

}  // namespace lexomat
