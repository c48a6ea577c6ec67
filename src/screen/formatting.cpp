// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/formatting.h"

namespace lexomat {
namespace {

// Builds clock and date texts from numbers brought to two digits.
Text TwoDigits(int n) {
  Text digits = IntToText(n);
  if (digits.size() > 2) digits.resize(2);
  return digits.size() == 1 ? "0" + digits : digits;
}

}  // namespace

Text TimeText(Pc& pc) {
  ClockTime t = pc.timer.Time();
  return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

Text DateText(Pc& pc) {
  CalendarDate d = pc.timer.Date();
  // The remainder drops the century: 2005 gives 5, which TwoDigits pads to 05.
  return TwoDigits(d.day) + "." + TwoDigits(d.month) + "." + TwoDigits(d.year % 100);
}

Text IntToText(int32_t n) { return std::to_string(n); }

// The check precedes the cast because a negative count would become a huge size_t.
Text RepeatChar(char c, int n) { return n > 0 ? Text(static_cast<size_t>(n), c) : Text(); }

}  // namespace lexomat
