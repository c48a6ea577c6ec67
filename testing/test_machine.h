// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test implementations of the PC's timer, keyboard and printer: virtual time, a
// scripted keyboard and a printer that records what it is sent.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "host/host_file_system.h"
#include "pc/accounted_heap.h"
#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/printer_port.h"
#include "pc/random_generator.h"
#include "pc/text_screen.h"
#include "pc/timer.h"
#include "testing/memory_drive.h"
#include "testing/test_disk.h"

namespace lexomat {

// Thrown when the program waits for a key that the script does not hold: the
// scenario ends there.
struct ScriptEnded {};

// Virtual time: a three-second message takes no real time, and the clock shows what
// the test sets.
class TestTimer : public Timer {
 public:
  void Delay(int milliseconds) override;
  ClockTime Time() override;
  CalendarDate Date() override { return date_; }

  void SetClock(int hour, int minute, int second);
  void SetDate(int year, int month, int day) { date_ = CalendarDate{year, month, day}; }
  // Milliseconds since the test began.
  int64_t Elapsed() const { return elapsed_; }
  void Advance(int64_t milliseconds) { elapsed_ += milliseconds; }
  // Sum of all Delay calls.
  int64_t Delayed() const { return delayed_; }
  // The test looks at the machine at every Delay call, also one of no time.
  void WhenDelayed(std::function<void(int milliseconds)> action) {
    whenDelayed_ = std::move(action);
  }

 private:
  int64_t clockStart_ = 0;  // milliseconds since midnight when the test began
  int64_t elapsed_ = 0;
  int64_t delayed_ = 0;
  CalendarDate date_;
  std::function<void(int)> whenDelayed_;
};

// The user at the keyboard: a key of the script is typed when the program waits for
// one (or, for a timed key, when the virtual time reaches it). Keys typed ahead are
// waiting before the program looks.
class TestKeyboard : public Keyboard {
 public:
  explicit TestKeyboard(TestTimer& timer) : timer_(timer) {}

  bool KeyPressed() override;
  uint8_t ReadKey() override;
  void IdleWait() override;
  // A key of the script that is typed when the program waits comes at once; else the
  // milliseconds pass, on the virtual clock and the real one alike.
  bool AwaitKey(int milliseconds) override;

  // Script: each byte one key (code page 437).
  void Type(std::string_view keys);
  // Script: readable text typed key by key.
  void TypeText(std::string_view utf8);
  // Script: an extended key.
  void Press(uint8_t scanCode);
  // Script: a key that arrives at a given virtual time, whatever the program does.
  void TypeAt(int64_t elapsedMilliseconds, uint8_t key);
  // Keys already waiting in the buffer.
  void TypeAhead(std::string_view keys);
  // Script: when the program gets here, the test looks at the machine (or changes it)
  // before the next key is typed.
  void Then(std::function<void()> action);

  bool ScriptEmpty() const { return script_.empty(); }
  // Scripted keys and checks the program never came to, and keys it left unread.
  size_t Unreached() const { return script_.size() + buffer_.size(); }
  // For a test that means keys to stay unread: drops them and tells how many.
  size_t DropUnread();
  int KeysRead() const { return keysRead_; }

 private:
  struct Stroke {
    std::string bytes;
    int64_t at = -1;  // -1: typed when the program waits
    std::function<void()> action;
  };
  void DeliverDue();
  void DeliverNext();

  TestTimer& timer_;
  std::deque<Stroke> script_;
  std::deque<uint8_t> buffer_;
  int keysRead_ = 0;
};

// A printer that records every byte and can be made to fail.
class TestPrinter : public PrinterPort {
 public:
  bool Write(uint8_t byte) override;
  PrintoutOutcome EndPrintout() override {
    ++printoutsEnded;
    return outcome;
  }
  std::string bytes;
  int printoutsEnded = 0;
  PrintoutOutcome outcome = PrintoutOutcome::kPrinted;  // what every printout comes to
  // Number of bytes taken before every further write fails; -1: never fails.
  int64_t failAfter = -1;
};

// The test parts of a PC but its drive.
struct TestDevices {
  TestDevices(int64_t heapSize, bool monochrome) : screen(monochrome), heap(heapSize) {}
  TestDevices(const TestDevices&) = delete;
  TestDevices& operator=(const TestDevices&) = delete;

  Pc PcWith(FileSystem& files) {
    return Pc{screen, keyboard, timer, random, heap, files, printer, codePage};
  }

  TextScreen screen;
  TestTimer timer;
  TestKeyboard keyboard{timer};
  RandomGenerator random{1};
  AccountedHeap heap;
  TestPrinter printer;
  CodePage codePage = CodePage::Pc437();  // a test may choose another before it runs
};

// A PC of test parts with drive C: on a host folder: for the scenario tests, the fuzz
// targets and the benchmarks alike.
struct TestMachine : TestDevices {
  explicit TestMachine(const std::string& hostRoot, int64_t heapSize = AccountedHeap::kProgramSize,
                       bool monochrome = false)
      : TestDevices(heapSize, monochrome), files(hostRoot, &disk, codePage) {}

  TestDisk disk;
  HostFileSystem files;
  Pc pc = PcWith(files);
};

// A PC of test parts with drive C: in memory (a copy of the drive given).
struct MemoryMachine : TestDevices {
  explicit MemoryMachine(MemoryDrive drive = {}, int64_t heapSize = AccountedHeap::kProgramSize)
      : TestDevices(heapSize, false), files(std::move(drive), codePage) {}

  MemoryDrive files;
  Pc pc = PcWith(files);
};

}  // namespace lexomat
