// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/polled_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/command_printer.h"

namespace lexomat {
namespace {

// Waits in one poll for typed bytes and for the signal handlers' events. Events are passed to the
// callbacks without ending the wait, and a lost terminal ends the program, so a return of 0 means
// only that the time ran out.
constexpr int kLostTerminalExitCode = 1;

}  // namespace

// Reads the events the signal handlers wrote; whether the program was continued
// among them (else the window changed its size).
bool PolledInput::ReadEvents() const {
  char events[64];
  bool continued = false;
  // Empties the pipe, so its end must be non-blocking; "rrc" read at once makes a single
  // Continued.
  for (ssize_t got; (got = read(eventFd_, events, sizeof events)) > 0;)
    continued = continued || std::memchr(events, kContinued, static_cast<size_t>(got)) != nullptr;
  return continued;
}

size_t PolledInput::Read(uint8_t* into, size_t size, int timeoutMs, Events& events) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so events and interrupted calls don't lengthen the wait.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      // Never below 0, which poll would take as waiting without end.
      wait = static_cast<int>(std::max<long long>(0, left.count()));
    }
    struct pollfd watched[2] = {{terminalFd_, POLLIN, 0}, {eventFd_, POLLIN, 0}};
    int ready = poll(watched, eventFd_ >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) Lost();
    if (ready == 0) return 0;
    if (watched[1].revents & POLLIN) {
      if (ReadEvents()) {
        events.Continued();
      } else {
        events.Resized();
      }
    }
    // A hang-up or error without POLLIN goes on to the read too, whose result shows the loss.
    if (watched[0].revents == 0) continue;
    // The size must not be 0, or the empty read would pass for the end of input.
    ssize_t got = read(terminalFd_, into, size);
    if (got > 0) return static_cast<size_t>(got);
    // The end of input or a read error: the terminal is gone.
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) Lost();
  }
}

// The terminal is given back before the message is written, and explicitly, since exit destroys no
// local objects.
void PolledInput::Lost() {
  EndStartedCommands();
  giveBack_();
  std::fputs("lexomat2: die Verbindung zum Terminal ist abgerissen; das Programm endet\n", stderr);
  std::exit(kLostTerminalExitCode);
}

}  // namespace lexomat
