// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/program_text.h"

namespace lexomat {

// Drawing on the text screen: colours, frames, the parts every screen shares, texts
// at their places.

enum Colour : uint8_t {
  Black = 0,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White
};

// How a frame's corner joins the lines of its neighbours: closed (╔), its upright side
// running on past the corner to a frame above or below (╠ at the top left), its level
// side running on to a frame beside it (╦ at the top left), or both (╬).
enum class Joint : uint8_t { Closed, UprightRunsOn, LevelRunsOn, Crossing };

// The joints of a frame's four corners.
struct FrameStyle {
  Joint topLeft = Joint::Closed;
  Joint topRight = Joint::Closed;
  Joint bottomRight = Joint::Closed;
  Joint bottomLeft = Joint::Closed;
};

// Styles every screen uses: a frame with plain corners (╔ ╗ ╝ ╚), and a band across
// the screen whose sides join the outer frame (╠ ╣ above, ╠ ╣ below).
constexpr FrameStyle kPlainFrame{};
constexpr FrameStyle kBandAcross{Joint::UprightRunsOn, Joint::UprightRunsOn, Joint::UprightRunsOn,
                                 Joint::UprightRunsOn};

constexpr uint8_t kFrameAttribute = 0x02;  // green on black, whatever the console's colour

void SetColour(Pc& pc, Colour colour);
void ClearScreen(Pc& pc);
void DrawFrame(Pc& pc, int x1, int y1, int x2, int y2, FrameStyle style);
void ScreenHeader(Pc& pc, const Text& title);
void DrawFooter(Pc& pc);
// A screen of a command: cleared, with its header (the title in the top band) and the
// footer.
void StartScreen(Pc& pc, const Text& title);
void ShowMessage(Pc& pc, const Text& text);
void ClearArea(Pc& pc, int x1, int y1, int x2, int y2);
void WriteAt(Pc& pc, int column, int row, const Text& text);
// The text spaced out ("R I C H T I G") and centred on the column.
void WriteCentered(Pc& pc, int column, int row, const Text& text);
void CursorOn(Pc& pc);
void CursorOff(Pc& pc);

}  // namespace lexomat
