// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexomat {

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The PC's text screen: the cell memory of 80 × 25 cells (a byte of the PC's code page
// and attribute = background × 16 + foreground), the cursor with its shape, and the
// console that writes at the cursor in the current attribute, wrapping and scrolling
// inside its window. Coordinates are 1-based, column first.
class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kColourMode = 3;
  static constexpr int kMonochromeMode = 7;

  explicit TextScreen(bool monochrome = false);

  // Cell memory, reached directly: no cursor, no colour, no scrolling.
  void PutCell(int column, int row, uint8_t character, uint8_t attribute);
  Cell CellAt(int column, int row) const { return cells_[Index(column, row)]; }

  // Video mode: 3 is 80 × 25 colour text, 7 the monochrome adapter's only mode.
  int VideoMode() const { return videoMode_; }
  // Asks for 80 × 25 colour text; a monochrome adapter stays in mode 7. Clears the screen.
  void SetColourTextMode();

  // Console.
  uint8_t TextAttribute() const { return attribute_; }
  void SetTextAttribute(uint8_t attribute) { attribute_ = attribute; }
  // Sets the foreground, keeping the background.
  void SetForeground(int colour);
  // The window is a rectangle of the screen; setting it puts the cursor at its top-left.
  void SetWindow(int x1, int y1, int x2, int y2);
  // Fills the window with blanks in the current attribute; the cursor goes to its top-left.
  void ClearWindow();
  void MoveCursor(int column, int row);
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  // Writes each byte as a character at the cursor, which advances; at the window's
  // right edge it wraps, below the window's last row the window scrolls up.
  void Write(std::string_view text);

  // Cursor shape as scan lines; a start line with bit 5 set hides the cursor.
  void SetCursorShape(uint8_t startLine, uint8_t endLine);
  bool CursorShown() const { return (cursorStart_ & 0x20) == 0; }

  // Asks the terminal to draw every cell again from this memory, whatever it shows now
  // (another program may have written over it).
  void RequestRepaint() { ++repaintRequests_; }
  unsigned RepaintRequests() const { return repaintRequests_; }

  // The readable form of a row (UTF-8); the dump adds the 25 rows of attributes, one
  // hex digit of the foreground per cell (the system keeps the background black).
  std::string RowText(int row) const;
  std::string Dump() const;

 private:
  static int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
  void ScrollWindowUp();

  std::array<Cell, static_cast<size_t>(kColumns) * kRows> cells_;
  int videoMode_;
  uint8_t attribute_ = 0x07;
  int windowLeft_ = 1, windowTop_ = 1, windowRight_ = kColumns, windowBottom_ = kRows;
  int cursorColumn_ = 1, cursorRow_ = 1;
  uint8_t cursorStart_ = 6, cursorEnd_ = 7;
  unsigned repaintRequests_ = 0;
};

}  // namespace lexomat
