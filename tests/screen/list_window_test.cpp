// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/list_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/keyboard.h"

namespace lexomat {
namespace {

// Drives a ListWindow with tables of keys or jump targets and checks which item heads the window
// and which is current, both counted from 0. Each row builds a fresh window from an item count and
// a row count, sends its keys in order through Move or one index through JumpTo, and compares the
// end state only.
struct Paging {
  const char* name;
  size_t count, rows;
  std::vector<uint8_t> keys;
  size_t top, current;
};

TEST(ListWindow, PagesAsTheBrowserAndTheFileDialogDo) {
  using namespace Scan;
  // With 30 items in 10 rows, End gives top 30 - 10 = 20 and current 29. The first PgUp only moves
  // current to 20; the second moves both back by 9, to 11, so one item stays in view.
  const Paging cases[] = {
      {"down within the window", 30, 10, {Down, Down}, 0, 2},
      {"down past the bottom scrolls by one", 30, 10, std::vector<uint8_t>(10, Down), 1, 10},
      {"down stops at the last item", 3, 10, {Down, Down, Down, Down}, 0, 2},
      {"up at the top scrolls back by one", 30, 10, {End, PgUp, Up}, 19, 19},
      {"up stops at the first item", 30, 10, {Up}, 0, 0},
      {"PgDn first goes to the window's last row", 30, 10, {PgDn}, 0, 9},
      {"PgDn again turns a window's length less one", 30, 10, {PgDn, PgDn}, 9, 18},
      {"PgDn near the end stops at the last item", 30, 10, {PgDn, PgDn, PgDn, PgDn}, 20, 29},
      {"PgDn in a short list", 4, 10, {PgDn, PgDn}, 0, 3},
      {"PgUp first goes to the window's top", 30, 10, {PgDn, PgDn, Down, PgUp}, 10, 10},
      {"PgUp again turns back a window's length less one", 30, 10, {End, PgUp, PgUp}, 11, 11},
      {"PgUp stops at the first item", 30, 10, {Down, Down, PgUp, PgUp}, 0, 0},
      {"End shows the last window", 30, 10, {End}, 20, 29},
      {"End in a list as long as the window", 10, 10, {End}, 0, 9},
      {"End in a list one longer than the window", 11, 10, {End}, 1, 10},
      {"Home goes back to the start", 30, 10, {End, Home}, 0, 0},
      {"other keys change nothing", 30, 10, {Down, F1, Left}, 0, 1},
  };
  for (const Paging& c : cases) {
    SCOPED_TRACE(c.name);
    ListWindow window(c.count, c.rows);
    for (uint8_t key : c.keys) window.Move(key);
    EXPECT_EQ(window.Top(), c.top);
    EXPECT_EQ(window.Current(), c.current);
    EXPECT_LE(window.Top(), window.Current());
    EXPECT_LE(window.Current(), window.Bottom());
  }
}

TEST(ListWindow, AJumpHeadsTheWindowAndFillsItBackwardAtTheEnd) {
  struct Jump {
    size_t count, rows, index, top, current;
  };
  // Index 25 of 30 cannot head a full window, as the last one starts at 20; top stays there and 25
  // is current. Index 99 is cut to the last item, 29.
  const Jump cases[] = {
      {30, 10, 5, 5, 5}, {30, 10, 20, 20, 20}, {30, 10, 25, 20, 25},
      {4, 10, 3, 0, 3},  {30, 10, 99, 20, 29},
  };
  for (const Jump& c : cases) {
    ListWindow window(c.count, c.rows);
    window.JumpTo(c.index);
    EXPECT_EQ(window.Top(), c.top) << c.index;
    EXPECT_EQ(window.Current(), c.current) << c.index;
  }
  // Move returns false for a key it has no use for.
  EXPECT_FALSE(ListWindow(5, 2).Move(Scan::F1));
}

}  // namespace
}  // namespace lexomat
