// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lexomat {

struct ClockTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct CalendarDate {
  int year = 1992, month = 1, day = 1;
};

// The PC's timer: waiting, the clock and the calendar.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void Delay(int milliseconds) = 0;
  virtual ClockTime Time() = 0;
  virtual CalendarDate Date() = 0;
};

}  // namespace lexomat
