// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pc/cp437.h"
#include "pc/pc.h"

namespace lexomat {

// The share of right answers in whole percent, the remainder dropped; 0 when nothing
// was answered.
uint32_t PercentRight(uint32_t right, uint32_t errors);

// The school grade for a run, "ungenügend" to "Sehr gut plus", in bands of five
// percent but for the lowest (0 to 24) and the highest (95 to 100), in the code page.
Text GradeText(const CodePage& page, uint32_t right, uint32_t errors);

// The result box in the middle of the practice screen: errors, percentage and grade.
void ShowResult(Pc& pc, uint32_t right, uint32_t errors);

// The last line of the result box; returns when a key has been pressed.
void ShowClosingPrompt(Pc& pc);

}  // namespace lexomat
