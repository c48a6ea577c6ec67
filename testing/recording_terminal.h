// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A terminal for the program's Terminal without a real one: a display that records
// what is drawn on it, and an input that types the bytes of a script.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/byte_input.h"
#include "host/terminal_display.h"

namespace lexomat {

// What one cell of the recording display holds.
struct DrawnCell {
  char32_t glyph = U' ';
  CellLook look;
  bool operator==(const DrawnCell&) const = default;
};

// One Put: a cell drawn.
struct CellPut {
  int row = 0, column = 0;
  DrawnCell drawn;
};

// Records every call of the program's Terminal: the cells put, the window as the last
// Refresh showed it, the cursor, and the requests sent past curses in a readable form
// ("<show>", "<hide>", "<at row,column>", "<underline>").
class RecordingDisplay : public TerminalDisplay {
 public:
  explicit RecordingDisplay(int lines = 25, int columns = 80);

  // What the terminal declares, set before the Terminal is made.
  bool hasColours = true;
  int colours = 256;
  int colourPairs = 65536;
  bool canHideCursor = true;
  bool hasCursorShape = true;

  // The size the window takes when the display follows it next.
  void ResizeWindow(int lines, int columns) { pendingSize_ = {lines, columns}; }

  // The record since the last Forget().
  std::vector<CellPut> puts;
  std::vector<std::string> texts;              // PutText, as "row,column:text"
  std::vector<std::pair<short, short>> pairs;  // colour pairs defined: pair, foreground
  std::vector<int> visibilities;               // SetCursorVisibility's calls
  int erases = 0, refreshes = 0, redrawsAll = 0, takenAgain = 0, followedSize = 0;
  std::string sent;
  // Starts a new record; the window, the shown cells and the cursor stay.
  void Forget();

  // The cell as the last Refresh showed it, and the cursor then.
  const DrawnCell& Shown(int row, int column) const;
  int cursorRow = -1, cursorColumn = -1;

  int Lines() const override { return lines_; }
  int Columns() const override { return columns_; }
  void FollowWindowSize() override;
  void TakeAgain() override { ++takenAgain; }
  bool StartColours() override { return hasColours; }
  int Colours() const override { return colours; }
  int ColourPairs() const override { return colourPairs; }
  void DefineColourPair(short pair, short foreground) override;
  void Erase() override;
  void Put(int row, int column, char32_t glyph, const CellLook& look) override;
  void PutText(int row, int column, const std::string& text) override;
  void RedrawAllOnRefresh() override { ++redrawsAll; }
  bool SetCursorVisibility(int visibility) override;
  void MoveCursor(int row, int column) override;
  void Refresh() override;
  std::string CursorVisibilityRequest(int visibility) const override;
  std::string CursorPlaceRequest(int row, int column) const override;
  std::string UnderlineCursorRequest() const override;
  void Send(const std::string& requests) override { sent += requests; }

 private:
  int lines_, columns_;
  std::pair<int, int> pendingSize_;
  std::vector<DrawnCell> window_, shown_;
  int movedRow_ = -1, movedColumn_ = -1;
};

// The user's bytes by script. Each step of the script answers one wait, except a
// change of the window's size and a continue, which the wait is told of before it
// goes on to the next step. A wait with a limit that finds the script at its end
// comes to nothing; one without a limit throws ScriptEnded.
class ScriptedInput : public ByteInput {
 public:
  explicit ScriptedInput(RecordingDisplay& display) : display_(display) {}

  // Bytes that arrive together: one read takes them (as many as fit).
  void Bytes(std::string_view bytes);
  // A wait that ends without bytes (a limited one only).
  void Silence();
  // The window takes a new size.
  void Resize(int lines, int columns);
  // The program is continued after a stop.
  void Continue();

  // Every wait's limit, in order (-1: without limit).
  std::vector<int> waits;
  // Steps of the script that no wait came to.
  size_t Unread() const { return script_.size(); }

  size_t Read(uint8_t* into, size_t size, int timeoutMs, Events& events) override;

 private:
  enum class Kind { kBytes, kSilence, kResize, kContinue };
  struct Step {
    Kind kind;
    std::string bytes;
    int lines = 0, columns = 0;
  };
  RecordingDisplay& display_;
  std::deque<Step> script_;
};

}  // namespace lexomat
