// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

#include "pc/pc.h"
#include "testing/test_machine.h"

namespace lexomat::testing {

// The bytes of a host file; empty when it cannot be read.
std::string ReadHostFile(const std::string& path);

// A folder of its own on the host, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;

 private:
  std::string path_;
};

// The folder comes first, so that the machine's drive C: can stand on it.
struct WithTempFolder {
  TempFolder folder;
};

// A fresh test PC: screen memory, scripted keyboard, virtual timer, seeded random
// numbers, a heap of any size, drive C: on a temporary folder and a recording printer.
class TestPc : public WithTempFolder, public TestMachine {
 public:
  explicit TestPc(int64_t heapSize = AccountedHeap::kProgramSize, bool monochrome = false)
      : TestMachine(folder.Path(), heapSize, monochrome) {}
  // A test fails when the program ended before it reached every scripted key and
  // check: what was never reached was never tested.
  ~TestPc();
  TestPc(const TestPc&) = delete;
  TestPc& operator=(const TestPc&) = delete;

  // Runs a procedure until it returns or the script runs out; true when it returned.
  bool Run(const std::function<void()>& procedure);

  // What the screen shows: a cell's character (readable), a stretch of a row, a
  // cell's foreground colour.
  std::string TextAt(int column, int row, int length) const;
  std::string Row(int row) const { return screen.RowText(row); }
  std::string CharAt(int column, int row) const { return TextAt(column, row, 1); }
  int ColourAt(int column, int row) const { return screen.CellAt(column, row).attribute & 0x0F; }
  uint8_t AttributeAt(int column, int row) const { return screen.CellAt(column, row).attribute; }
  // True when the screen shows the text anywhere.
  bool Shows(const std::string& utf8) const;
};

}  // namespace lexomat::testing
