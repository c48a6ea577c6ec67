// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "pc/terminal_colours.h"

namespace lexomat {

// What the terminal offers the program's screen: a window of cells that curses keeps
// and shows on Refresh, the cursor, the colour pairs, and requests written straight to
// the terminal. Rows and columns count from 0 at the top left. The real one is curses
// (host/curses_terminal); the tests record what is drawn.
class TerminalDisplay {
 public:
  virtual ~TerminalDisplay() = default;

  // The window's size in cells.
  virtual int Lines() const = 0;
  virtual int Columns() const = 0;
  // Learns the window's size anew, after the window changed it.
  virtual void FollowWindowSize() = 0;
  // Takes the terminal again after the program was stopped and continued: the
  // program's terminal modes, the alternate screen, and no rendition in force.
  virtual void TakeAgain() = 0;

  // Starts the colours; false when the terminal shows none.
  virtual bool StartColours() = 0;
  // How many colours and colour pairs the terminal has, once started.
  virtual int Colours() const = 0;
  virtual int ColourPairs() const = 0;
  // Colour pair `pair`: the terminal's colour `foreground` on black.
  virtual void DefineColourPair(short pair, short foreground) = 0;

  // Blanks the whole window.
  virtual void Erase() = 0;
  // One cell: a character and its look.
  virtual void Put(int row, int column, char32_t glyph, const CellLook& look) = 0;
  // Plain text (UTF-8) from a cell on, without colours or renditions.
  virtual void PutText(int row, int column, const std::string& text) = 0;
  // The next Refresh draws every cell of the terminal, not only what changed.
  virtual void RedrawAllOnRefresh() = 0;
  // Shows (1) or hides (0) the cursor; false when the terminal cannot.
  virtual bool SetCursorVisibility(int visibility) = 0;
  virtual void MoveCursor(int row, int column) = 0;
  // Brings the terminal up to date with the window and the cursor.
  virtual void Refresh() = 0;

  // Requests for the terminal that Send writes past curses: the cursor shown or hidden,
  // the cursor's place, and the cursor an underline (empty where the terminal has none).
  virtual std::string CursorVisibilityRequest(int visibility) const = 0;
  virtual std::string CursorPlaceRequest(int row, int column) const = 0;
  virtual std::string UnderlineCursorRequest() const = 0;
  virtual void Send(const std::string& requests) = 0;
};

}  // namespace lexomat
