// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/accounted_heap.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/printer_port.h"
#include "platform/random_generator.h"
#include "platform/text_screen.h"
#include "platform/timer.h"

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
};

}  // namespace lexomat
