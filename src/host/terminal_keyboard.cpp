// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/terminal_keyboard.h"

#include <vector>

#include "host/system_timer.h"

namespace lexomat {
namespace {

// Turns the bytes the terminal sends into PC key codes and queues them for the program. Pump does
// all the reading and decoding; the public methods look at the buffer first and differ in how long
// they let Pump wait. Those that may block draw the screen before it.
constexpr uint8_t kCtrlL = 12;

}  // namespace

TerminalKeyboard::TerminalKeyboard(Terminal& terminal, const TerminalKeys& keys,
                                   const CodePage& codePage)
    : terminal_(terminal),
      decoder_(keys.backspaceByte, keys.linuxConsole, codePage),
      escapeDelay_(keys.escapeDelay) {}

void TerminalKeyboard::Pump(int timeoutMs) {
  int c = terminal_.ReadByte(timeoutMs);
  if (c < 0) return;
  std::vector<uint8_t> codes;
  decoder_.Feed(static_cast<uint8_t>(c), codes);
  while ((c = terminal_.ReadByte(0)) >= 0) decoder_.Feed(static_cast<uint8_t>(c), codes);
  // The rest of an escape sequence follows within a few milliseconds; a lone Esc does not.
  while (decoder_.Pending()) {
    c = terminal_.ReadByte(escapeDelay_);
    if (c < 0) {
      decoder_.Timeout(codes);
      break;
    }
    decoder_.Feed(static_cast<uint8_t>(c), codes);
  }
  for (size_t i = 0; i < codes.size(); ++i) {
    // A zero opens a two-byte key. Its second byte is copied unexamined, so a 12 there is not
    // taken for Ctrl+L.
    if (codes[i] == 0) {
      buffer_.push_back(0);
      buffer_.push_back(codes[++i]);
    } else if (codes[i] == kCtrlL) {
      terminal_.Repaint();
    } else {
      buffer_.push_back(codes[i]);
    }
  }
}

bool TerminalKeyboard::KeyPressed() {
  if (buffer_.empty()) Pump(0);
  return !buffer_.empty();
}

uint8_t TerminalKeyboard::ReadKey() {
  // Pump can return without a key, for instance after Ctrl+L alone, so the wait starts again.
  while (buffer_.empty()) {
    terminal_.Present();
    Pump(-1);
  }
  uint8_t key = buffer_.front();
  buffer_.pop_front();
  return key;
}

void TerminalKeyboard::IdleWait() {
  if (!buffer_.empty()) return;
  terminal_.Present();
  // The extra millisecond carries the wait past the turn of the second: at exactly 250 ms past,
  // 750 would only just reach it.
  Pump(MillisecondsToNextSecond() + 1);
}

bool TerminalKeyboard::AwaitKey(int milliseconds) {
  if (!buffer_.empty()) return true;
  terminal_.Present();
  Pump(milliseconds);
  return !buffer_.empty();
}

}  // namespace lexomat
