// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/system_timer.h"

#include <time.h>

namespace lexomat {

// Reads the host's real-time clock for the PC's time, date and waits. The wait to the next full
// second lies between 1 and 1000 ms: at 250 ms past, 1000 - 250 gives 750.
int MillisecondsToNextSecond() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int>(1000 - now.tv_nsec / 1000000);
}

void SystemTimer::Delay(int milliseconds) {
  if (terminal_ != nullptr) terminal_->Present();
  if (milliseconds <= 0) return;
  struct timespec request {
    milliseconds / 1000, (milliseconds % 1000) * 1000000L
  };
  // A signal can cut nanosleep short; it then leaves the unslept time here, and the loop sleeps
  // only that.
  struct timespec remaining {};
  while (nanosleep(&request, &remaining) != 0) request = remaining;
}

ClockTime SystemTimer::Time() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local {};
  localtime_r(&now.tv_sec, &local);
  // The last field counts hundredths of a second, 0 to 99.
  return ClockTime{local.tm_hour, local.tm_min, local.tm_sec,
                   static_cast<int>(now.tv_nsec / 10000000)};
}

CalendarDate SystemTimer::Date() {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace lexomat
