// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "host/terminal.h"
#include "pc/timer.h"

namespace lexomat {

// The host's clock; a delay first brings the screen up to date.
class SystemTimer : public Timer {
 public:
  explicit SystemTimer(Terminal* terminal) : terminal_(terminal) {}
  void Delay(int milliseconds) override;
  ClockTime Time() override;
  CalendarDate Date() override;

 private:
  Terminal* terminal_;
};

// Milliseconds until the host clock's next full second.
int MillisecondsToNextSecond();

}  // namespace lexomat
