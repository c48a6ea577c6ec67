// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/terminal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pc/word_wrap.h"

namespace lexomat {
namespace {

const char kSizeNotice[] =
    "Lexomat 2 braucht ein Fenster von mindestens 80\u00a0×\u00a025 Zeichen. "
    "Bitte vergrößern Sie das Fenster.";

}  // namespace

Terminal::Terminal(TerminalDisplay& display, ByteInput& input, const CodePage& codePage)
    : display_(display), input_(input), codePage_(codePage) {
  if (display_.StartColours()) {
    colourMode_ = ColourModeFor(true, display_.Colours(), display_.ColourPairs());
    for (int pair = 1; pair <= ColourPairsNeeded(colourMode_); ++pair)
      display_.DefineColourPair(static_cast<short>(pair), PairForeground(pair));
  }
  canHideCursor_ = display_.SetCursorVisibility(0);
  cursorVisibility_ = 0;
}

bool Terminal::LargeEnough() const {
  return display_.Lines() >= TextScreen::kRows && display_.Columns() >= TextScreen::kColumns;
}

void Terminal::ShowSizeNotice() {
  display_.Erase();
  std::vector<std::string> notice = WrapWords(kSizeNotice, display_.Columns());
  for (int row = 0; row < display_.Lines() && row < static_cast<int>(notice.size()); ++row)
    display_.PutText(row, 0, notice[static_cast<size_t>(row)]);
  if (canHideCursor_ && cursorVisibility_ != 0) display_.SetCursorVisibility(cursorVisibility_ = 0);
  display_.Refresh();
  shownValid_ = false;
  noticeShown_ = true;
}

void Terminal::DrawCell(int column, int row, const Cell& cell) {
  display_.Put(row - 1, column - 1, codePage_.Glyph(cell.character),
               LookOf(cell.attribute, colourMode_));
}

// The cursor stands where the PC shows it. A terminal that cannot hide it (a VT100)
// gets it parked where it covers no text: below or beside the PC's screen when the
// window is larger, else on the frame's bottom-right corner.
void Terminal::ShowCursor() {
  const int lines = display_.Lines();
  const int visibility = screen_->CursorShown() ? 1 : 0;
  int row = screen_->CursorRow() - 1;
  int column = screen_->CursorColumn() - 1;
  if (visibility == 0 && !canHideCursor_) {
    row = lines > TextScreen::kRows ? TextScreen::kRows : TextScreen::kRows - 1;
    column =
        lines > TextScreen::kRows ? 0 : std::min(display_.Columns(), TextScreen::kColumns + 1) - 1;
  }
  // After a repaint the cursor's visibility and place are sent again as well as its
  // shape: curses sends only what it takes for changed, and another program's output
  // may have shown, hidden or moved the cursor behind its back.
  const bool sendAll = cursorVisibility_ < 0;
  bool shapeNeeded = sendAll && visibility == 1;
  if (canHideCursor_ && visibility != cursorVisibility_) {
    display_.SetCursorVisibility(visibility);
    shapeNeeded = visibility == 1;
  }
  cursorVisibility_ = visibility;
  display_.MoveCursor(row, column);
  display_.Refresh();
  // After curses has sent all it holds, so the requests reach the terminal now.
  std::string direct;
  if (sendAll) {
    if (canHideCursor_) direct += display_.CursorVisibilityRequest(visibility);
    direct += display_.CursorPlaceRequest(row, column);
  }
  if (shapeNeeded) direct += display_.UnderlineCursorRequest();
  display_.Send(direct);
}

void Terminal::Present() {
  if (screen_ == nullptr) return;
  if (!LargeEnough()) {
    if (!noticeShown_) ShowSizeNotice();
    return;
  }
  if (screen_->RepaintRequests() != repaintsDone_) {
    repaintsDone_ = screen_->RepaintRequests();
    shownValid_ = false;
    cursorVisibility_ = -1;  // the cursor's state and shape are sent again too
    display_.RedrawAllOnRefresh();
  }
  if (!shownValid_) display_.Erase();
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      Cell cell = screen_->CellAt(column, row);
      Cell& shown = shown_[row - 1][column - 1];
      if (shownValid_ && shown == cell) continue;
      DrawCell(column, row, cell);
      shown = cell;
    }
  }
  shownValid_ = true;
  ShowCursor();
}

void Terminal::Repaint() {
  display_.RedrawAllOnRefresh();
  shownValid_ = false;
  noticeShown_ = false;
  cursorVisibility_ = -1;  // the cursor's state and shape are sent again too
  Present();
}

// The whole screen is drawn afresh at the new size (or the notice shown).
void Terminal::Resized() {
  display_.FollowWindowSize();
  Repaint();
}

// Continued after a stop: the terminal is taken again, and every cell is drawn at the
// size the window has now.
void Terminal::Continued() {
  display_.TakeAgain();
  Resized();
}

int Terminal::ReadByte(int timeoutMs) {
  for (;;) {
    if (bytesNext_ < bytesLength_) {
      int c = bytes_[bytesNext_++];
      if (!LargeEnough()) continue;  // nobody can see what the keys would do
      return c;
    }
    bytesLength_ = input_.Read(bytes_, sizeof bytes_, timeoutMs, *this);
    bytesNext_ = 0;
    if (bytesLength_ == 0) return -1;
  }
}

}  // namespace lexomat
