#include "app/main_loop.h"

#include "app/help_viewer.h"
#include "app/main_menu.h"
#include "app/settings_screen.h"
#include "screen/primitives.h"

namespace lexomat {
namespace {

// Rewrites the time and the date until a key is waiting. Between two seconds the
// loop rests in the keyboard's idle wait, so the processor is not kept busy.
void RunClock(Pc& pc) {
  SetColour(pc, Magenta);
  for (;;) {
    WriteAt(pc, 69, 3, TimeText(pc));
    WriteAt(pc, 69, 5, DateText(pc));
    if (pc.keyboard.KeyPressed()) return;
    pc.keyboard.IdleWait();
  }
}

bool IsCommandScan(uint8_t scan) {
  return (scan >= Scan::F1 && scan <= Scan::F10) || scan == Scan::CtrlF1 || scan == Scan::CtrlF5;
}

void RunCommand(Pc& pc, RunState& run, uint8_t scan) {
  switch (scan) {
    case Scan::CtrlF1:
      ShowHelp(pc, run);
      break;
    default:
      break;  // a command that is not there yet does nothing
  }
}

bool ConfirmLeaving(Pc& pc) {
  ShowMessage(pc, Cp437("Wollen Sie das Programm wirklich verlassen ? (J/N)"));
  return AskYesNo(pc);
}

}  // namespace

void RunMainLoop(Pc& pc, RunState& run) {
  uint8_t key = ' ';
  for (;;) {
    if (key != 0) DrawMainMenu(pc, run);
    FlushKeyboard(pc);
    do {
      RunClock(pc);
      key = pc.keyboard.ReadKey();
    } while (key != 0 && key != KeyCode::Tab && key != KeyCode::Esc && key != 'P' && key != 'p');

    if (key == 0) {
      key = pc.keyboard.ReadKey();
      if (!IsCommandScan(key)) key = 0;
      RunCommand(pc, run, key);
    } else if (key == KeyCode::Tab) {
      EditSettings(pc, run);
    } else if (key == KeyCode::Esc) {
      if (ConfirmLeaving(pc)) return;
      key = ' ';
    }
  }
}

}  // namespace lexomat
