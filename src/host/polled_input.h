// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/byte_input.h"

namespace lexomat {

// The bytes typed on the terminal, read from its descriptor while a pipe is watched
// beside it, into which the signal handlers write a byte for each change of the
// window's size ('r') and each continue after a stop ('c'). It reads the bytes itself,
// so the end of input or a hang-up ends the program instead of spinning.
class PolledInput : public ByteInput {
 public:
  static constexpr char kResized = 'r', kContinued = 'c';

  // giveBack restores the terminal when it is gone, before the program ends.
  PolledInput(int terminalFd, void (*giveBack)()) : terminalFd_(terminalFd), giveBack_(giveBack) {}
  // The pipe's end to read the events from; -1 for none.
  void WatchEvents(int eventFd) { eventFd_ = eventFd; }

  size_t Read(uint8_t* into, size_t size, int timeoutMs, Events& events) override;

 private:
  bool ReadEvents() const;
  [[noreturn]] void Lost();

  int terminalFd_;
  int eventFd_ = -1;
  void (*giveBack_)();
};

}  // namespace lexomat
