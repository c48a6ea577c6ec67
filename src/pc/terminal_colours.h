// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace lexomat {

// How many colours the terminal shows.
enum class ColourMode { None, Eight, Sixteen };

// How a cell's attribute looks on the terminal: a colour pair (0: the terminal's
// own colours) and the renditions that stand in for what the terminal lacks.
struct CellLook {
  short pair = 0;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool operator==(const CellLook&) const = default;
};

// The colour pairs the terminal needs: one per foreground on black, numbered from 1.
// The system's background is always black.
int ColourPairsNeeded(ColourMode mode);
// The terminal's colour number (ANSI order) of colour pair `pair`'s foreground.
short PairForeground(int pair);

// The look of a PC attribute (background × 16 + foreground). With sixteen colours
// every colour is itself; with eight a light colour is its dark colour in bold;
// without colours, as on a monochrome adapter, light is bold and blue underlined.
// A background other than black, which the system never uses, is shown reversed.
CellLook LookOf(uint8_t attribute, ColourMode mode);

// The mode a terminal with these figures can show.
ColourMode ColourModeFor(bool hasColours, int colours, int pairs);

}  // namespace lexomat
