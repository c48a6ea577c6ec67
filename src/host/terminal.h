// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/byte_input.h"
#include "host/terminal_display.h"
#include "pc/code_page.h"
#include "pc/terminal_colours.h"
#include "pc/text_screen.h"

namespace lexomat {

// The PC's screen memory on a terminal, at its top left, and the bytes the user types
// there: draws what changed, repaints everything on request, after a change of the
// window's size and after a continue, and shows a notice instead while the window is
// smaller than the PC's screen (and drops the keys meanwhile, which nobody could see
// the effect of). The terminal itself comes through the two adapters: curses and the
// polled terminal in the program (host/curses_terminal), recordings in the tests.
// Each cell's byte shows the glyph the PC's code page gives it.
class Terminal : private ByteInput::Events {
 public:
  // Sets up the colours the display has and hides the cursor.
  Terminal(TerminalDisplay& display, ByteInput& input,
           const CodePage& codePage = CodePage::Pc437());
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // True when the terminal shows no colours: the PC then has a monochrome adapter.
  bool Monochrome() const { return colourMode_ == ColourMode::None; }
  void Show(const TextScreen& screen) { screen_ = &screen; }

  // Draws the cells that changed since the last time, and the cursor.
  void Present();
  // Draws every cell again, so that nothing another program wrote stays on screen.
  void Repaint();
  // The next byte typed, waiting at most timeoutMs (-1: without limit); -1 when none came.
  int ReadByte(int timeoutMs);

 private:
  void Resized() override;
  void Continued() override;
  bool LargeEnough() const;
  void ShowSizeNotice();
  void DrawCell(int column, int row, const Cell& cell);
  void ShowCursor();

  TerminalDisplay& display_;
  ByteInput& input_;
  const CodePage& codePage_;
  const TextScreen* screen_ = nullptr;
  ColourMode colourMode_ = ColourMode::None;
  Cell shown_[TextScreen::kRows][TextScreen::kColumns];
  bool shownValid_ = false;
  bool noticeShown_ = false;
  unsigned repaintsDone_ = 0;
  int cursorVisibility_ = -1;
  bool canHideCursor_ = true;
  uint8_t bytes_[4096];
  size_t bytesLength_ = 0, bytesNext_ = 0;
};

}  // namespace lexomat
