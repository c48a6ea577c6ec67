// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/terminal_colours.h"

namespace lexomat {
namespace {

// The PC numbers its colours blue, green, cyan, red; ANSI red, green, yellow, blue.
short AnsiColour(int pcColour) {
  return static_cast<short>(((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2) |
                            (pcColour & 8));
}

}  // namespace

int ColourPairsNeeded(ColourMode mode) {
  switch (mode) {
    case ColourMode::Sixteen:
      return 16;
    case ColourMode::Eight:
      return 8;
    case ColourMode::None:
      return 0;
  }
  return 0;
}

short PairForeground(int pair) { return AnsiColour(pair - 1); }

CellLook LookOf(uint8_t attribute, ColourMode mode) {
  const int foreground = attribute & 0x0F;
  const bool light = (foreground & 8) != 0;
  CellLook look;
  look.reverse = (attribute & 0x70) != 0;
  switch (mode) {
    case ColourMode::Sixteen:
      look.pair = static_cast<short>(foreground + 1);
      break;
    case ColourMode::Eight:
      look.pair = static_cast<short>((foreground & 7) + 1);
      look.bold = light;
      break;
    case ColourMode::None:
      look.bold = light;
      look.underline = (foreground & 7) == 1;
      break;
  }
  return look;
}

ColourMode ColourModeFor(bool hasColours, int colours, int pairs) {
  if (!hasColours) return ColourMode::None;
  // Pair 0 is the terminal's own; the pairs used are 1 to the number needed.
  if (colours >= 16 && pairs > ColourPairsNeeded(ColourMode::Sixteen)) return ColourMode::Sixteen;
  if (colours >= 8 && pairs > ColourPairsNeeded(ColourMode::Eight)) return ColourMode::Eight;
  return ColourMode::None;
}

}  // namespace lexomat
