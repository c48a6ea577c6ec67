// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <deque>

#include "host/terminal.h"
#include "pc/key_decoder.h"
#include "pc/keyboard.h"

namespace lexomat {

// What the keyboard needs to know of the terminal's keys.
struct TerminalKeys {
  uint8_t backspaceByte = 127;  // the byte its Backspace key sends
  bool linuxConsole = false;    // the Linux console, whose keys follow its own keymap
  // How long to wait for the rest of a sequence after an Esc, in milliseconds: the
  // program takes it from the ESCDELAY setting of the environment.
  int escapeDelay = kDefaultEscapeDelay;
};

// The keyboard read from the terminal: a typed character is its byte in the PC's code
// page. Ctrl+L is no key of the PC here: it draws the whole terminal again.
class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(Terminal& terminal, const TerminalKeys& keys,
                   const CodePage& codePage = CodePage::Pc437());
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
