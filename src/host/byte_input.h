// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

namespace lexomat {

// The bytes typed on the terminal, and what happens to the terminal while the program
// waits for them. The real one polls the terminal and the signals' self-pipe
// (host/polled_input); the tests answer from a script.
class ByteInput {
 public:
  // Told during a wait, which then goes on to its end.
  class Events {
   public:
    // The window changed its size.
    virtual void Resized() = 0;
    // The program was continued after a stop.
    virtual void Continued() = 0;

   protected:
    ~Events() = default;
  };

  virtual ~ByteInput() = default;
  // Waits at most timeoutMs (-1: without limit) for bytes and takes what came, at most
  // size of them; 0 when none came in time. When the terminal is gone (the end of
  // input, a read error) the real one gives it back and ends the program.
  virtual size_t Read(uint8_t* into, size_t size, int timeoutMs, Events& events) = 0;
};

}  // namespace lexomat
