// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/lexomat.h"
#include "state/run_state.h"
#include "support/test_pc.h"

namespace lexomat::testing {

// The whole program on a test PC, from start-up: drive C: holds a small title file,
// and the first scripted key passes the title screen.
struct Program {
  Program() {
    t.folder.Write("LEXOMAT2.1ST", "\xDB\xDB\r\n");
    t.keyboard.Type(" ");
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs until the program ends (true) or the script runs out (false).
  bool Start() {
    return t.Run([&] { exitCode = RunLexomat(t.pc, run); });
  }

  TestPc t;
  RunState run{t.heap, t.codePage};
  int exitCode = -1;
};

}  // namespace lexomat::testing
