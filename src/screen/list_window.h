// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>

namespace lexomat {

// The paging of a window over a list, as numbers: which items the window shows and
// which one is chosen, both counted from 0. The window shows `rows` items from its
// top, or all of them when the list is shorter, and always holds the chosen one. The
// word browser and the file dialog page this way.
class ListWindow {
 public:
  // A list of count items (at least one) in a window of rows (at least one).
  ListWindow(size_t count, size_t rows) : count_(count), rows_(rows) {}

  size_t Top() const { return top_; }
  // The last item the window shows.
  size_t Bottom() const;
  size_t Current() const { return current_; }

  // Down and Up move by one item, the window following at its edges; PgDn chooses the
  // window's last item, or when it is chosen turns a window's length less one; PgUp
  // the same upwards; Home and End go to the first and last item. False for any other
  // scan code, which changes nothing.
  bool Move(uint8_t scan);
  // The item becomes the chosen one and heads the window, which is then filled:
  // forward while the list goes on, backward when it ends.
  void JumpTo(size_t index);

 private:
  size_t Last() const { return count_ - 1; }

  size_t count_;
  size_t rows_;
  size_t top_ = 0;
  size_t current_ = 0;
};

}  // namespace lexomat
