// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pc/cp437.h"
#include "pc/pc.h"

namespace lexomat {

// Numbers, times and dates as the screens write them.

// The clock's time as HH:MM:SS and its date as DD.MM.YY.
Text TimeText(Pc& pc);
Text DateText(Pc& pc);
Text IntToText(int32_t n);
// n times the character; nothing for n of 0 or less.
Text RepeatChar(char c, int n);

}  // namespace lexomat
