// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "pc/terminal_colours.h"
#include "pc/text_screen.h"

namespace lexomat {

// The real terminal through ncursesw: shows the PC's screen memory at its top left
// and hands over the bytes the user types. Only one exists per process; it restores
// the terminal when it goes, and on SIGTERM, SIGHUP, SIGINT and a crash. Stopped
// (SIGTSTP) it gives the terminal back as on leaving; continued (SIGCONT, also after
// SIGSTOP) it takes it again and draws every cell. When the terminal goes away (end of
// input, a read error) it restores what it can and ends the program.
class Terminal {
 public:
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // False when the terminal's type is unknown or cannot address the cursor (dumb);
  // Problem() then tells why in German.
  bool Opened() const { return opened_; }
  const std::string& Problem() const { return problem_; }

  // True when the terminal shows no colours: the PC then has a monochrome adapter.
  bool Monochrome() const { return colourMode_ == ColourMode::None; }
  void Show(const TextScreen& screen) { screen_ = &screen; }
  // The byte its Backspace key sends.
  uint8_t BackspaceByte() const { return backspace_; }
  // True on the Linux console (TERM=linux...), whose keys follow its own keymap.
  bool IsLinuxConsole() const { return linuxConsole_; }

  // Draws the cells that changed since the last time, and the cursor.
  void Present();
  // Draws every cell again, so that nothing another program wrote stays on screen.
  void Repaint();
  // The next byte typed, waiting at most timeoutMs (-1: without limit); -1 when none came.
  int ReadByte(int timeoutMs);

 private:
  bool LargeEnough() const;
  void ShowSizeNotice();
  void DrawCell(int column, int row, const Cell& cell);
  void ShowCursor();
  void TakeNewSize();
  void TakeTerminalAgain();
  bool FillInput(int timeoutMs);
  [[noreturn]] void Lost();

  bool opened_ = false;
  std::string problem_;
  const TextScreen* screen_ = nullptr;
  ColourMode colourMode_ = ColourMode::None;
  uint8_t backspace_ = 127;
  bool linuxConsole_ = false;
  Cell shown_[TextScreen::kRows][TextScreen::kColumns];
  bool shownValid_ = false;
  bool noticeShown_ = false;
  unsigned repaintsDone_ = 0;
  int cursorVisibility_ = -1;
  bool canHideCursor_ = true;
  std::string cursorShape_;              // makes the cursor an underline; empty where it cannot
  std::string cursorShapeReset_;         // gives the user's cursor shape back
  std::string showCursor_, hideCursor_;  // cnorm and civis
  std::string cursorAddress_;            // cup
  std::string enterSequence_;            // takes the terminal again: the alternate screen
  unsigned char input_[4096];
  int inputLength_ = 0, inputNext_ = 0;
};

}  // namespace lexomat
