// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a machine of test devices around drive C: in memory
// (MemoryMachine: the targets touch no file), and the check that stops a run with its
// reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "pc/pc.h"
#include "testing/test_machine.h"

namespace lexomat {

inline void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

// Runs a procedure that reads keys; a wait for a key the script lacks means the
// procedure asked for more keys than it should have.
template <typename Procedure>
void RunScripted(Procedure procedure, const char* what) {
  try {
    procedure();
  } catch (const ScriptEnded&) {
    Require(false, what);
  }
}

}  // namespace lexomat
