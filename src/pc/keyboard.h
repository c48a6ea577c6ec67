// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace lexomat {

// The PC's keyboard buffer: characters as their byte in the PC's code page, extended keys
// (function keys, arrows, Ctrl combinations) as a zero followed by the scan code.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key is waiting; never blocks.
  virtual bool KeyPressed() = 0;
  // The next byte of the buffer; waits for a key when none is waiting.
  virtual uint8_t ReadKey() = 0;
  // For loops that only wait for a key while they keep something up to date (the
  // clock): returns when a key is waiting or the clock's next second has begun.
  virtual void IdleWait() = 0;
  // For work that goes on while the keys stay answered (a printer command): shows the
  // screen and returns when a key is waiting or the milliseconds are over; true when a
  // key is waiting.
  virtual bool AwaitKey(int milliseconds) = 0;
};

// One key as the screens take it: a character, or an extended key with its scan code.
struct KeyStroke {
  bool extended = false;
  uint8_t code = 0;  // the scan code of an extended key, else the character

  bool Is(uint8_t character) const { return !extended && code == character; }
  bool IsScan(uint8_t scan) const { return extended && code == scan; }
};

// Reads one key: an extended key's two bytes together, so that its scan code is never
// taken for a character.
inline KeyStroke ReadKeyStroke(Keyboard& keyboard) {
  const uint8_t code = keyboard.ReadKey();
  if (code != 0) return KeyStroke{false, code};
  return KeyStroke{true, keyboard.ReadKey()};
}

// Scan codes of the extended keys the system knows.
namespace Scan {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                  F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                  PgDn = 81, Insert = 82, Del = 83;
constexpr uint8_t ShiftF1 = 84, ShiftF5 = 88;
constexpr uint8_t CtrlF1 = 94, CtrlF5 = 98, CtrlF10 = 103;
constexpr uint8_t CtrlLeft = 115, CtrlRight = 116;
}  // namespace Scan

namespace KeyCode {
constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, CtrlY = 25, Esc = 27, CtrlBackspace = 127;
}  // namespace KeyCode

}  // namespace lexomat
