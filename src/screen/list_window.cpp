// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/list_window.h"

#include <algorithm>

#include "pc/keyboard.h"

namespace lexomat {

// Pages by moving top_ and current_ together, so that the chosen item stays between top_ and
// Bottom().
size_t ListWindow::Bottom() const { return std::min(top_ + rows_ - 1, Last()); }

bool ListWindow::Move(uint8_t scan) {
  switch (scan) {
    case Scan::Down:
      if (current_ == Last()) break;
      ++current_;
      if (current_ == top_ + rows_) ++top_;
      break;
    case Scan::Up:
      if (current_ == 0) break;
      if (current_ == top_) --top_;
      --current_;
      break;
    case Scan::PgDn:
      // With 10 items in 4 rows, item 3 chosen turns top 0 to 3; then item 6 turns it to 6, the
      // last full window.
      if (current_ == Bottom()) top_ += std::min(rows_ - 1, Last() - Bottom());
      current_ = Bottom();
      break;
    case Scan::PgUp:
      if (current_ == top_) top_ -= std::min(rows_ - 1, top_);
      current_ = top_;
      break;
    case Scan::Home:
      top_ = current_ = 0;
      break;
    case Scan::End:
      // In a shorter list the unsigned subtraction would wrap around, so the top stays put.
      if (Last() >= rows_) top_ = std::max(top_, Last() + 1 - rows_);
      current_ = Last();
      break;
    default:
      return false;
  }
  return true;
}

void ListWindow::JumpTo(size_t index) {
  current_ = std::min(index, Last());
  // Near the end the top backs up: item 8 of 10 in 4 rows gives top 6.
  top_ = Last() + 1 >= rows_ ? std::min(current_, Last() + 1 - rows_) : 0;
}

}  // namespace lexomat
