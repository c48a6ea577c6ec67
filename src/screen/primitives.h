// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>

#include "platform/cp437.h"
#include "platform/pc.h"

namespace lexomat {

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
// The message screen with the text, kept for the 3000 milliseconds a message stays.
void ShowMessageAndWait(Pc& pc, const Text& text);
void ClearArea(Pc& pc, int x1, int y1, int x2, int y2);
void WriteAt(Pc& pc, int column, int row, const Text& text);
// The text spaced out ("R I C H T I G") and centred on the column.
void WriteCentered(Pc& pc, int column, int row, const Text& text);
// A framed box that stays for a while and goes again: the frame, the text (written in
// light red by `write`), the pause, the box's cells cleared.
void ShowBoxForAWhile(Pc& pc, int x1, int y1, int x2, int y2, int milliseconds,
                      const std::function<void()>& write);
bool AskYesNo(Pc& pc);
void WaitForKey(Pc& pc);
void FlushKeyboard(Pc& pc);
// The display shows the screen's cells whenever the program waits (for a key or a
// delay); this brings it up to date now, before work that keeps the program busy for
// a while, so that what the screen says about that work is seen.
void ShowScreenNow(Pc& pc);
void CursorOn(Pc& pc);
void CursorOff(Pc& pc);
Text TimeText(Pc& pc);
Text DateText(Pc& pc);
Text IntToText(int32_t n);
Text RepeatChar(char c, int n);
void FlyCharacter(Pc& pc, int x1, int y1, int x2, int y2, char c);

}  // namespace lexomat
