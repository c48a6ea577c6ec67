// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the help viewer as LEXOMAT2.HLP and to the title screen as
// LEXOMAT2.1ST. The help viewer gets a few page keys typed ahead, then Esc, and one
// key for its closing wait; the title screen gets its one key. Checks: neither asks
// for a key it should not, the help screen's frame stays in place (nothing scrolled
// it), Esc leaves the help exactly when it was read at a page prompt, the title
// picture keeps to its rows (nothing below its 18th line's row 19), and the heap
// figure stays where it was.
#include <cstdint>
#include <string>

#include "app/help_viewer.h"
#include "app/title_screen.h"
#include "fuzz_machine.h"
#include "state/run_state.h"

namespace lexomat {
namespace {

constexpr uint8_t kFrameCorner = 0xC9;  // ╔

bool RowsBlank(const TextScreen& screen, int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row)
    for (int column = 1; column <= 80; ++column)
      if (screen.CellAt(column, row).character != ' ') return false;
  return true;
}

void ShowHelpOnce(const MemoryDrive& drive, int pageKeys) {
  MemoryMachine machine(drive);
  RunState run(machine.heap);
  run.startDirectory = "C:\\";
  const int64_t startFigure = machine.heap.FreeBytes();
  machine.keyboard.TypeAhead(std::string(static_cast<size_t>(pageKeys), ' ') + "\x1b");
  machine.keyboard.Type(" ");

  RunScripted([&] { ShowHelp(machine.pc, run); }, "the help viewer wants more keys");
  Require(machine.screen.CellAt(1, 1).character == kFrameCorner, "the help screen scrolled");
  // Esc read at a prompt leaves the closing key unread; a file that ended first flushed
  // what was typed ahead, Esc with it, and read the closing key.
  Require(run.inputCancelled == !machine.keyboard.ScriptEmpty(),
          "Esc and the end of the help disagree");
  Require(machine.heap.FreeBytes() == startFigure, "the heap figure moved");
}

void ShowTitleOnce(const MemoryDrive& drive) {
  MemoryMachine machine(drive);
  RunState run(machine.heap);
  run.startDirectory = "C:\\";
  const int64_t startFigure = machine.heap.FreeBytes();
  machine.keyboard.Type("x");

  bool shown = false;
  RunScripted([&] { shown = ShowTitle(machine.pc, run); }, "the title screen wants more keys");
  Require(shown, "the title file was not found");
  Require(machine.keyboard.KeysRead() == 1, "the title screen read other than one key");
  Require(RowsBlank(machine.screen, 1, 1) && RowsBlank(machine.screen, 20, 25),
          "the title picture left its rows");
  Require(machine.heap.FreeBytes() == startFigure, "the heap figure moved");
}

}  // namespace
}  // namespace lexomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  lexomat::MemoryDrive drive;
  drive.Put("LEXOMAT2.HLP", bytes);
  drive.Put("LEXOMAT2.1ST", bytes);
  for (int pageKeys = 0; pageKeys <= 2; ++pageKeys) lexomat::ShowHelpOnce(drive, pageKeys);
  lexomat::ShowTitleOnce(drive);
  return 0;
}
