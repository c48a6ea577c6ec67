// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "host/polled_input.h"
#include "host/terminal_display.h"

namespace lexomat {

// The window of cells through ncursesw, and the requests past it from the terminal's
// description. Only the CursesTerminal that opened curses makes one.
class CursesDisplay : public TerminalDisplay {
 public:
  int Lines() const override;
  int Columns() const override;
  void FollowWindowSize() override;
  void TakeAgain() override;
  bool StartColours() override;
  int Colours() const override;
  int ColourPairs() const override;
  void DefineColourPair(short pair, short foreground) override;
  void Erase() override;
  void Put(int row, int column, char32_t glyph, const CellLook& look) override;
  void PutText(int row, int column, const std::string& text) override;
  void RedrawAllOnRefresh() override;
  bool SetCursorVisibility(int visibility) override;
  void MoveCursor(int row, int column) override;
  void Refresh() override;
  std::string CursorVisibilityRequest(int visibility) const override;
  std::string CursorPlaceRequest(int row, int column) const override;
  std::string UnderlineCursorRequest() const override;
  void Send(const std::string& requests) override;

 private:
  friend class CursesTerminal;
  std::string cursorShape_;              // makes the cursor an underline; empty where it cannot
  std::string showCursor_, hideCursor_;  // cnorm and civis
  std::string cursorAddress_;            // cup
  std::string enterSequence_;            // takes the terminal again: the alternate screen
};

// The real terminal, opened through ncursesw on the standard input and output; the
// program's Terminal draws on its Display and reads its Input. Only one exists per
// process; it restores the terminal when it goes, and on SIGTERM, SIGHUP, SIGINT and a
// crash. Stopped (SIGTSTP) it gives the terminal back as on leaving; continued
// (SIGCONT, also after SIGSTOP) the input tells so, and a change of the window's size.
// When the terminal goes away (end of input, a read error) it restores what it can and
// ends the program.
class CursesTerminal {
 public:
  CursesTerminal();
  ~CursesTerminal();
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // False when the terminal's type is unknown or cannot address the cursor (dumb);
  // Problem() then tells why in German.
  bool Opened() const { return opened_; }
  const std::string& Problem() const { return problem_; }

  TerminalDisplay& Display() { return display_; }
  ByteInput& Input() { return input_; }
  // The byte its Backspace key sends.
  uint8_t BackspaceByte() const { return backspace_; }
  // True on the Linux console (TERM=linux...), whose keys follow its own keymap.
  bool IsLinuxConsole() const { return linuxConsole_; }

 private:
  bool opened_ = false;
  std::string problem_;
  uint8_t backspace_ = 127;
  bool linuxConsole_ = false;
  std::string cursorShapeReset_;  // gives the user's cursor shape back
  CursesDisplay display_;
  PolledInput input_;
};

}  // namespace lexomat
