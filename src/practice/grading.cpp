// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/grading.h"

#include <algorithm>
#include <array>

#include "screen/drawing.h"
#include "screen/formatting.h"
#include "screen/waits.h"

namespace lexomat {
namespace {

constexpr std::array<const char*, 16> kGrades = {
    "ungenügend",        "mangelhaft minus",  "mangelhaft",       "mangelhaft plus",
    "ausreichend minus", "ausreichend",       "ausreichend plus", "befriedigend minus",
    "befriedigend",      "befriedigend plus", "gut minus",        "gut",
    "gut plus",          "Sehr gut minus",    "Sehr gut",         "Sehr gut plus",
};

}  // namespace

uint32_t PercentRight(uint32_t right, uint32_t errors) {
  const uint64_t answered = uint64_t(right) + errors;
  return answered == 0 ? 0 : static_cast<uint32_t>(100 * uint64_t(right) / answered);
}

Text GradeText(const CodePage& page, uint32_t right, uint32_t errors) {
  const uint32_t percent = PercentRight(right, errors);
  // Below 25 percent is one band; from there every five points are the next grade,
  // and 100 joins the band from 95.
  const uint32_t band = percent < 25 ? 0 : std::min<uint32_t>((percent - 20) / 5, 15);
  return ProgramText(page, kGrades[band]);
}

void ShowResult(Pc& pc, uint32_t right, uint32_t errors) {
  ClearArea(pc, 2, 11, 79, 20);
  DrawFrame(pc, 20, 12, 60, 18, kPlainFrame);
  SetColour(pc, Cyan);
  WriteAt(pc, 23, 13, "Fehler         :");
  WriteAt(pc, 23, 14, "Das entspricht :      richtig");
  WriteAt(pc, 23, 15, "Note           :");
  SetColour(pc, LightMagenta);
  WriteAt(pc, 40, 13, IntToText(static_cast<int32_t>(errors)));
  WriteAt(pc, 40, 14, IntToText(static_cast<int32_t>(PercentRight(right, errors))) + "%");
  WriteAt(pc, 40, 15, GradeText(pc.codePage, right, errors));
}

void ShowClosingPrompt(Pc& pc) {
  SetColour(pc, LightMagenta);
  WriteAt(pc, 29, 17, ProgramText(pc.codePage, "Drücken Sie eine Taste"));
  WaitForKey(pc);
}

}  // namespace lexomat
