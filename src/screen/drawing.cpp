// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/drawing.h"

namespace lexomat {
namespace {

// Each corner's characters in the order of Joint: closed, upright side running on,
// level side running on, crossing.
using CornerCharacters = uint8_t[4];
constexpr CornerCharacters kTopLeft = {0xC9, 0xCC, 0xCB, 0xCE};      // ╔ ╠ ╦ ╬
constexpr CornerCharacters kTopRight = {0xBB, 0xB9, 0xCB, 0xCE};     // ╗ ╣ ╦ ╬
constexpr CornerCharacters kBottomRight = {0xBC, 0xB9, 0xCA, 0xCE};  // ╝ ╣ ╩ ╬
constexpr CornerCharacters kBottomLeft = {0xC8, 0xCC, 0xCA, 0xCE};   // ╚ ╠ ╩ ╬

uint8_t CornerFor(const CornerCharacters& characters, Joint joint) {
  return characters[static_cast<uint8_t>(joint)];
}

constexpr uint8_t kHorizontal = 0xCD;  // ═
constexpr uint8_t kVertical = 0xBA;    // ║

// The title's box hangs from the outer frame (╦ ╦ above); the footer's band joins it
// (╠ ╣ above).
constexpr FrameStyle kHeaderBox{Joint::LevelRunsOn, Joint::LevelRunsOn};
constexpr FrameStyle kFooterBand{Joint::UprightRunsOn, Joint::UprightRunsOn};

const char kFooterText[] = "Lexomat 2  -  der Vokabeltrainer  -  Hilfe mit STRG F1 im Hauptmenü";

}  // namespace

void SetColour(Pc& pc, Colour colour) { pc.screen.SetForeground(colour); }

void ClearScreen(Pc& pc) { ClearArea(pc, 1, 1, TextScreen::kColumns, TextScreen::kRows); }

void DrawFrame(Pc& pc, int x1, int y1, int x2, int y2, FrameStyle style) {
  TextScreen& s = pc.screen;
  for (int x = x1 + 1; x <= x2 - 1; ++x) {
    s.PutCell(x, y1, kHorizontal, kFrameAttribute);
    s.PutCell(x, y2, kHorizontal, kFrameAttribute);
  }
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    s.PutCell(x1, y, kVertical, kFrameAttribute);
    s.PutCell(x2, y, kVertical, kFrameAttribute);
  }
  s.PutCell(x1, y1, CornerFor(kTopLeft, style.topLeft), kFrameAttribute);
  s.PutCell(x2, y1, CornerFor(kTopRight, style.topRight), kFrameAttribute);
  s.PutCell(x2, y2, CornerFor(kBottomRight, style.bottomRight), kFrameAttribute);
  s.PutCell(x1, y2, CornerFor(kBottomLeft, style.bottomLeft), kFrameAttribute);
}

void ScreenHeader(Pc& pc, const Text& title) {
  int len = static_cast<int>(title.size());
  DrawFrame(pc, 1, 1, 80, 25, kPlainFrame);
  DrawFrame(pc, 36 - len, 1, len + 44, 3, kHeaderBox);
  SetColour(pc, LightBlue);
  WriteCentered(pc, 40, 2, title);
}

void DrawFooter(Pc& pc) {
  DrawFrame(pc, 1, 23, 80, 25, kFooterBand);
  SetColour(pc, Red);
  WriteAt(pc, 6, 24, ProgramText(pc.codePage, kFooterText));
}

void StartScreen(Pc& pc, const Text& title) {
  ClearScreen(pc);
  ScreenHeader(pc, title);
  DrawFooter(pc);
}

void ShowMessage(Pc& pc, const Text& text) {
  ClearScreen(pc);
  DrawFrame(pc, 1, 12, 80, 14, kPlainFrame);
  SetColour(pc, LightRed);
  WriteAt(pc, 40 - static_cast<int>(text.size()) / 2, 13, text);
}

void ClearArea(Pc& pc, int x1, int y1, int x2, int y2) {
  pc.screen.SetWindow(x1, y1, x2, y2);
  pc.screen.ClearWindow();
  pc.screen.SetWindow(1, 1, TextScreen::kColumns, TextScreen::kRows);
}

void WriteAt(Pc& pc, int column, int row, const Text& text) {
  pc.screen.MoveCursor(column, row);
  pc.screen.Write(text);
}

void WriteCentered(Pc& pc, int column, int row, const Text& text) {
  Text spaced;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0) spaced += ' ';
    spaced += text[i];
  }
  WriteAt(pc, column - static_cast<int>(spaced.size()) / 2, row, spaced);
}

void CursorOn(Pc& pc) { pc.screen.SetCursorShape(0x0B, 0x0C); }

void CursorOff(Pc& pc) { pc.screen.SetCursorShape(0xFF, 0x00); }

}  // namespace lexomat
