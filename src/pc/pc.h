// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/accounted_heap.h"
#include "pc/code_page.h"
#include "pc/file_system.h"
#include "pc/keyboard.h"
#include "pc/printer_port.h"
#include "pc/random_generator.h"
#include "pc/text_screen.h"
#include "pc/timer.h"

namespace lexomat {

// The emulated PC the system runs on: the real one in the terminal, a test one in
// the scenario tests. Every procedure reaches the machine through this.
struct Pc {
  TextScreen& screen;
  Keyboard& keyboard;
  Timer& timer;
  RandomGenerator& random;
  AccountedHeap& heap;
  FileSystem& files;
  PrinterPort& printer;
  const CodePage& codePage;
};

}  // namespace lexomat
