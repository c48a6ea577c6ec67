// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/text_screen.h"

#include <algorithm>

#include "pc/cp437.h"

namespace lexomat {

// Keeps the PC's screen as one array of cells, filled by position through PutCell or by a console
// that writes at the cursor in the current attribute. Window and cursor are held in 1-based screen
// coordinates, and SetWindow and MoveCursor clamp them, so the console can index the array without
// checks of its own. RowText and Dump turn the same cells back into text.
TextScreen::TextScreen(bool monochrome) : videoMode_(monochrome ? kMonochromeMode : kColourMode) {}

void TextScreen::PutCell(int column, int row, uint8_t character, uint8_t attribute) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  cells_[Index(column, row)] = Cell{character, attribute};
}

void TextScreen::SetColourTextMode() {
  if (videoMode_ != kMonochromeMode) videoMode_ = kColourMode;
  attribute_ = 0x07;
  // The attribute is set and the window widened first, because ClearWindow blanks only the window,
  // in the current attribute.
  SetWindow(1, 1, kColumns, kRows);
  ClearWindow();
}

void TextScreen::SetForeground(int colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0xF0) | (colour & 0x0F));
}

void TextScreen::SetWindow(int x1, int y1, int x2, int y2) {
  x1 = std::clamp(x1, 1, kColumns);
  // Clamping from x1 keeps the window at least one cell wide: corners 10 and 3 give column 10
  // alone.
  x2 = std::clamp(x2, x1, kColumns);
  y1 = std::clamp(y1, 1, kRows);
  y2 = std::clamp(y2, y1, kRows);
  windowLeft_ = x1;
  windowTop_ = y1;
  windowRight_ = x2;
  windowBottom_ = y2;
  cursorColumn_ = x1;
  cursorRow_ = y1;
}

void TextScreen::ClearWindow() {
  for (int row = windowTop_; row <= windowBottom_; ++row)
    for (int column = windowLeft_; column <= windowRight_; ++column)
      cells_[Index(column, row)] = Cell{' ', attribute_};
  cursorColumn_ = windowLeft_;
  cursorRow_ = windowTop_;
}

void TextScreen::MoveCursor(int column, int row) {
  cursorColumn_ = std::clamp(column, 1, kColumns);
  cursorRow_ = std::clamp(row, 1, kRows);
}

void TextScreen::ScrollWindowUp() {
  // Goes from the top down, so each row is copied before it is overwritten; a window of one row is
  // only blanked.
  for (int row = windowTop_; row < windowBottom_; ++row)
    for (int column = windowLeft_; column <= windowRight_; ++column)
      cells_[Index(column, row)] = cells_[Index(column, row + 1)];
  for (int column = windowLeft_; column <= windowRight_; ++column)
    cells_[Index(column, windowBottom_)] = Cell{' ', attribute_};
}

void TextScreen::Write(std::string_view text) {
  for (char c : text) {
    cells_[Index(cursorColumn_, cursorRow_)] = Cell{static_cast<uint8_t>(c), attribute_};
    // Wraps right after the last column is filled, not before the next character: with the full
    // window, a byte at column 80 of row 25 scrolls at once.
    if (++cursorColumn_ <= windowRight_) continue;
    cursorColumn_ = windowLeft_;
    if (cursorRow_ < windowBottom_) {
      ++cursorRow_;
    } else {
      ScrollWindowUp();
    }
  }
}

void TextScreen::SetCursorShape(uint8_t startLine, uint8_t endLine) {
  cursorStart_ = startLine;
  cursorEnd_ = endLine;
}

std::string TextScreen::RowText(int row) const {
  std::string out;
  for (int column = 1; column <= kColumns; ++column)
    AppendUtf8(out, Cp437ToUnicode(cells_[Index(column, row)].character));
  return out;
}

std::string TextScreen::Dump() const {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int row = 1; row <= kRows; ++row) out += RowText(row) + "\n";
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      uint8_t a = cells_[Index(column, row)].attribute;
      out += kHex[a & 0x0F];
    }
    out += "\n";
  }
  return out;
}

}  // namespace lexomat
