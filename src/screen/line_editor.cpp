// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/line_editor.h"

#include <algorithm>

#include "screen/drawing.h"
#include "screen/waits.h"

namespace lexomat {
namespace {

struct Field {
  Text t;
  int x0, y;
  int first;  // index of the first visible character, 1-based
  int cur;    // the cursor's column
  int maxLength, width;

  int Length() const { return static_cast<int>(t.size()); }
  int P() const { return cur - x0 + first; }  // the character under the cursor, 1-based

  // The cursor never leaves the field to the left (the text scrolls right so that
  // the character left of the cursor stays visible), stands at most one cell behind
  // the last character, and scrolls the text left past the field's right end.
  void KeepConsistent() {
    while (cur < x0 || (cur == x0 && first > 1)) {
      ++cur;
      if (first > 1) --first;
    }
    while (cur > x0 + Length() - first + 1) --cur;
    while (cur - x0 > width) {
      --cur;
      ++first;
    }
  }

  void Draw(Pc& pc) const {
    ClearArea(pc, x0, y, x0 + width, y);
    SetColour(pc, Yellow);
    WriteAt(pc, x0, y, first <= Length() ? t.substr(first - 1, width) : Text());
    pc.screen.MoveCursor(cur, y);
  }

  void Extended(uint8_t scan) {
    switch (scan) {
      case Scan::Home:
      case Scan::CtrlLeft:
        cur = x0;
        first = 1;
        break;
      case Scan::End:
      case Scan::CtrlRight:
        cur = x0 + Length();
        break;
      case Scan::Left:
        --cur;
        break;
      case Scan::Right:
        ++cur;
        break;
      case Scan::Del:
        if (P() <= Length()) t.erase(P() - 1, 1);
        break;
      default:
        break;
    }
  }

  void Character(uint8_t key) {
    if (key == KeyCode::Backspace) {
      if (cur > x0) {
        t.erase(P() - 2, 1);
        --cur;
      }
    } else if (key == KeyCode::CtrlY || key == KeyCode::CtrlBackspace) {
      t.clear();
      cur = x0;
      first = 1;
    } else if (key >= 32 && Length() < maxLength) {
      t.insert(t.begin() + (P() - 1), static_cast<char>(key));
      ++cur;
    }
  }
};

// The last column a field may use: the screen's frame stands in the one after it.
constexpr int kLastFieldColumn = TextScreen::kColumns - 1;

}  // namespace

Text EditLine(Pc& pc, bool& inputCancelled, int maxLength, int width, const Text& text) {
  // A field that would reach the frame shows less and scrolls inside what is left;
  // its length limit stays as it is.
  const int x0 = pc.screen.CursorColumn();
  width = std::max(std::min(width, kLastFieldColumn - x0), 1);
  Field f{text, x0, 0, 1, 0, maxLength, width};
  CursorOn(pc);
  f.first = std::max(f.Length() - width + 1, 1);
  f.cur = f.first == 1 ? f.x0 + f.Length() : f.x0 + f.Length() - f.first + 1;
  SetColour(pc, Yellow);
  FlushKeyboard(pc);
  f.y = pc.screen.CursorRow();

  KeyStroke key;
  do {
    f.KeepConsistent();
    f.Draw(pc);
    key = ReadKeyStroke(pc.keyboard);
    if (key.extended) {
      f.Extended(key.code);
    } else if (key.code != KeyCode::Enter && key.code != KeyCode::Esc) {
      f.Character(key.code);
    }
  } while (!key.Is(KeyCode::Enter) && !key.Is(KeyCode::Esc));

  inputCancelled = key.Is(KeyCode::Esc);
  CursorOff(pc);
  return inputCancelled ? Text() : f.t;
}

}  // namespace lexomat
