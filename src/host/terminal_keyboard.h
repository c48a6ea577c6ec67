// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <deque>

#include "host/terminal.h"
#include "pc/key_decoder.h"
#include "pc/keyboard.h"

namespace lexomat {

// The keyboard read from the terminal. Ctrl+L is no key of the PC here: it draws the
// whole terminal again. The wait for the rest of a sequence after an Esc follows the
// ESCDELAY setting of the environment.
class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(Terminal& terminal);
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  void IdleWait() override;
  bool AwaitKey(int milliseconds) override;

 private:
  // Takes what the terminal sends within timeoutMs into the buffer.
  void Pump(int timeoutMs);

  Terminal& terminal_;
  KeyDecoder decoder_;
  int escapeDelay_;
  std::deque<uint8_t> buffer_;
};

}  // namespace lexomat
