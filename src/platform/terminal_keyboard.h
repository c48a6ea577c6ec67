#pragma once
#include <cstdint>
#include <deque>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"

namespace lexomat {

// The keyboard read from the terminal. Ctrl+L is no key of the PC here: it draws the
// whole terminal again.
class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(Terminal& terminal)
      : terminal_(terminal), decoder_(terminal.BackspaceByte()) {}
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  void IdleWait() override;
  bool AwaitKey(int milliseconds) override;

 private:
  // Takes what the terminal sends within timeoutMs into the buffer.
  void Pump(int timeoutMs);

  Terminal& terminal_;
  KeyDecoder decoder_;
  std::deque<uint8_t> buffer_;
};

}  // namespace lexomat
