// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/waits.h"

#include "screen/drawing.h"

namespace lexomat {

void ShowMessageAndWait(Pc& pc, const Text& text) {
  ShowMessage(pc, text);
  pc.timer.Delay(3000);
}

void ShowBoxForAWhile(Pc& pc, int x1, int y1, int x2, int y2, int milliseconds,
                      const std::function<void()>& write) {
  DrawFrame(pc, x1, y1, x2, y2, kPlainFrame);
  SetColour(pc, LightRed);
  write();
  pc.timer.Delay(milliseconds);
  ClearArea(pc, x1, y1, x2, y2);
}

bool AskYesNo(Pc& pc) {
  for (;;) {
    const KeyStroke stroke = ReadKeyStroke(pc.keyboard);
    if (stroke.extended) continue;  // an extended key is no answer
    uint8_t key = stroke.code;
    if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
    if (key == 'N') return false;
    if (key == 'J' || key == 'Y') return true;
  }
}

void WaitForKey(Pc& pc) {
  FlushKeyboard(pc);
  ReadKeyStroke(pc.keyboard);
}

void FlushKeyboard(Pc& pc) {
  while (pc.keyboard.KeyPressed()) pc.keyboard.ReadKey();
}

// A delay of no time is a wait too short to notice.
void ShowScreenNow(Pc& pc) { pc.timer.Delay(0); }

}  // namespace lexomat
