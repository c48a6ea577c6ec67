// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lexomat.h"

#include "app/goodbye.h"
#include "app/main_loop.h"
#include "app/title_screen.h"
#include "screen/drawing.h"
#include "screen/waits.h"
#include "state/preferences.h"

namespace lexomat {
namespace {

// Runs the program from start to exit around one RunState. SetDefaults has to come before
// ReadPreferences, which needs the start directory; when ShowTitle returns false, the run ends at
// once with code 0.
void SeedFromClock(Pc& pc) {
  ClockTime t = pc.timer.Time();
  // Hundredths of a second since midnight: 01:02:03.04 gives 372304.
  pc.random.Seed(
      static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths));
}

}  // namespace

void SetDefaults(Pc& pc, RunState& run) {
  // The whole state is replaced first; done later, this would wipe the start directory again.
  run = RunState(pc.heap, pc.codePage);
  run.startDirectory = pc.files.CurrentDirectory();
}

int RunLexomat(Pc& pc, RunState& run) {
  // The adapter's cell memory is the emulated screen itself, whatever the mode.
  pc.screen.SetColourTextMode();
  CursorOff(pc);
  SeedFromClock(pc);
  SetDefaults(pc, run);
  if (!ShowTitle(pc, run)) return 0;
  ReadPreferences(pc, run.startDirectory, run.settings);
  RunMainLoop(pc, run);
  SayGoodbye(pc);
  FlushKeyboard(pc);
  return 0;
}

}  // namespace lexomat
