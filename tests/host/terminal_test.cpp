// SPDX-License-Identifier: GPL-3.0-or-later
// The program's Terminal on a recording display: which cells it draws, with which
// colours, where the cursor goes, and how it answers a change of size, a continue and
// a window too small.
#include "host/terminal.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pc/code_page.h"
#include "pc/cp437.h"
#include "testing/recording_terminal.h"

namespace lexomat {
namespace {

// A screen whose cells all differ from their neighbours, so that a cell drawn in the
// wrong place shows.
void FillScreen(TextScreen& screen) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column)
      screen.PutCell(column, row, static_cast<uint8_t>(33 + (column * 7 + row * 3) % 220),
                     static_cast<uint8_t>((column + row) % 16));
  }
}

// Whether the display shows every cell of the screen, each in its look.
testing::AssertionResult ShowsScreen(const RecordingDisplay& display, const TextScreen& screen,
                                     ColourMode mode = ColourMode::Sixteen) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell cell = screen.CellAt(column, row);
      const DrawnCell want{Cp437ToUnicode(cell.character), LookOf(cell.attribute, mode)};
      if (display.Shown(row - 1, column - 1) != want)
        return testing::AssertionFailure() << "column " << column << ", row " << row;
    }
  }
  return testing::AssertionSuccess();
}

std::set<std::pair<int, int>> PutPlaces(const RecordingDisplay& display) {
  std::set<std::pair<int, int>> places;
  for (const CellPut& put : display.puts) places.emplace(put.row, put.column);
  return places;
}

RecordingDisplay MakeDisplay(int lines, int columns, bool canHideCursor) {
  RecordingDisplay display(lines, columns);
  display.canHideCursor = canHideCursor;
  return display;
}

// A Terminal on a recording display of the size given, showing a filled screen.
struct Rig {
  explicit Rig(int lines = 25, int columns = 80, bool canHideCursor = true)
      : display(MakeDisplay(lines, columns, canHideCursor)) {
    FillScreen(screen);
    terminal.Show(screen);
  }
  RecordingDisplay display;
  ScriptedInput input{display};
  TextScreen screen;
  Terminal terminal{display, input};
};

TEST(TerminalPresent, FirstDrawsEveryCellThenOnlyWhatChanged) {
  Rig rig;
  rig.screen.PutCell(1, 1, 0x8E, 0x0F);    // Ä, white
  rig.screen.PutCell(80, 25, 0xDB, 0x01);  // a full block, blue
  rig.terminal.Present();
  EXPECT_EQ(rig.display.puts.size(), 2000u);
  EXPECT_EQ(rig.display.erases, 1);
  EXPECT_EQ(rig.display.Shown(0, 0), (DrawnCell{U'Ä', CellLook{16, false, false, false}}));
  EXPECT_EQ(rig.display.Shown(24, 79), (DrawnCell{U'█', CellLook{2, false, false, false}}));
  EXPECT_TRUE(ShowsScreen(rig.display, rig.screen));

  rig.display.Forget();
  rig.terminal.Present();
  EXPECT_TRUE(rig.display.puts.empty()) << "nothing changed, yet cells were drawn";
  EXPECT_EQ(rig.display.erases, 0);
  EXPECT_EQ(rig.display.refreshes, 1);

  struct Case {
    const char* change;
    std::function<void(TextScreen&)> make;
    std::set<std::pair<int, int>> drawn;  // row, column from 0
  };
  const Case cases[] = {
      {"the top-left character", [](TextScreen& s) { s.PutCell(1, 1, 'x', 0x0F); }, {{0, 0}}},
      {"the bottom-right character",
       [](TextScreen& s) { s.PutCell(80, 25, 'y', 0x01); },
       {{24, 79}}},
      {"an attribute alone",
       [](TextScreen& s) { s.PutCell(40, 13, s.CellAt(40, 13).character, 0x0C); },
       {{12, 39}}},
      {"the same cell written again",
       [](TextScreen& s) { s.PutCell(7, 3, s.CellAt(7, 3).character, s.CellAt(7, 3).attribute); },
       {}},
      {"two corners far apart",
       [](TextScreen& s) {
         s.PutCell(80, 1, 'a', 0x07);
         s.PutCell(1, 25, 'b', 0x07);
       },
       {{0, 79}, {24, 0}}},
      {"a line written",
       [](TextScreen& s) { s.MoveCursor(78, 2), s.Write("abc"); },
       {{1, 77}, {1, 78}, {1, 79}}},
  };
  for (const Case& c : cases) {
    rig.display.Forget();
    c.make(rig.screen);
    rig.terminal.Present();
    EXPECT_EQ(PutPlaces(rig.display), c.drawn) << c.change;
    EXPECT_EQ(rig.display.puts.size(), c.drawn.size()) << c.change;
    EXPECT_EQ(rig.display.erases, 0) << c.change;
    EXPECT_TRUE(ShowsScreen(rig.display, rig.screen)) << c.change;
  }
}

// Each cell's byte shows the glyph of the PC's code page: the letters of the page
// chosen, and the frames and the symbols of the control range as in every page.
TEST(TerminalPresent, EachByteShowsTheCodePagesGlyph) {
  struct Case {
    int page;
    uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {852, 0xA5, U'ą'}, {852, 0x88, U'ł'}, {852, 0xBE, U'ż'}, {852, 0x84, U'ä'},
      {852, 0xC9, U'╔'}, {852, 0xDB, U'█'}, {852, 0x03, U'♥'}, {866, 0x84, U'Д'},
      {866, 0x8E, U'О'}, {866, 0xAE, U'о'}, {866, 0xCD, U'═'}, {866, 0x0E, U'♫'},
      {437, 0xA5, U'Ñ'}, {437, 0x84, U'ä'}, {437, 0x88, U'ê'}, {437, 0xBE, U'╛'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << ": byte " << int{c.byte});
    const std::optional<CodePage> page = CodePage::Load(c.page);
    ASSERT_TRUE(page);
    RecordingDisplay display(25, 80);
    ScriptedInput input{display};
    TextScreen screen;
    Terminal terminal{display, input, *page};
    terminal.Show(screen);
    screen.PutCell(7, 3, c.byte, 0x07);
    terminal.Present();
    EXPECT_EQ(display.Shown(2, 6).glyph, c.glyph);
    // A change is drawn with the page too.
    screen.PutCell(80, 25, c.byte, 0x07);
    terminal.Present();
    ASSERT_FALSE(display.puts.empty());
    EXPECT_EQ(display.puts.back().drawn.glyph, c.glyph);
  }
}

// Ctrl+L, the screen's own request, a change of the window's size and a continue after
// a stop all draw every cell again, and send the cursor's state, place and shape past
// curses, which another program may have changed behind its back.
TEST(TerminalRepaint, DrawsEveryCellAndTheCursorAgain) {
  struct Case {
    const char* cause;
    std::function<void(Rig&)> make;
    int followedSize, takenAgain;
  };
  const Case cases[] = {
      {"Ctrl+L", [](Rig& r) { r.terminal.Repaint(); }, 0, 0},
      {"the screen's request",
       [](Rig& r) {
         r.screen.RequestRepaint();
         r.terminal.Present();
       },
       0, 0},
      {"a larger window",
       [](Rig& r) {
         r.input.Resize(30, 100);
         EXPECT_EQ(r.terminal.ReadByte(0), -1);
       },
       1, 0},
      {"a continue",
       [](Rig& r) {
         r.input.Continue();
         EXPECT_EQ(r.terminal.ReadByte(0), -1);
       },
       1, 1},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.screen.MoveCursor(5, 3);
    rig.terminal.Present();
    rig.display.Forget();
    c.make(rig);
    EXPECT_EQ(rig.display.puts.size(), 2000u) << c.cause;
    EXPECT_EQ(rig.display.erases, 1) << c.cause;
    EXPECT_EQ(rig.display.redrawsAll, 1) << c.cause;
    EXPECT_EQ(rig.display.followedSize, c.followedSize) << c.cause;
    EXPECT_EQ(rig.display.takenAgain, c.takenAgain) << c.cause;
    EXPECT_EQ(rig.display.sent, "<show><at 2,4><underline>") << c.cause;
    EXPECT_EQ(rig.display.cursorRow, 2) << c.cause;
    EXPECT_EQ(rig.display.cursorColumn, 4) << c.cause;
    EXPECT_TRUE(ShowsScreen(rig.display, rig.screen)) << c.cause;
  }
}

// Curses sends the cursor's changes itself; only its shape (an underline, as the PC's)
// goes past it, when the cursor comes into sight. Requests of the cursor's state and
// place go only after a repaint.
TEST(TerminalCursor, FollowsThePcsCursor) {
  Rig rig;
  EXPECT_EQ(rig.display.visibilities, std::vector<int>{0}) << "hidden from the start";
  rig.screen.MoveCursor(10, 20);
  rig.terminal.Present();
  EXPECT_EQ(rig.display.visibilities, (std::vector<int>{0, 1}));
  EXPECT_EQ(rig.display.sent, "<underline>");
  EXPECT_EQ(rig.display.cursorRow, 19);
  EXPECT_EQ(rig.display.cursorColumn, 9);

  rig.display.Forget();
  rig.screen.SetCursorShape(0x20, 0);  // hidden
  rig.terminal.Present();
  EXPECT_EQ(rig.display.visibilities, std::vector<int>{0});
  EXPECT_EQ(rig.display.sent, "");

  rig.display.Forget();
  rig.terminal.Repaint();
  EXPECT_EQ(rig.display.visibilities, std::vector<int>{0});
  EXPECT_EQ(rig.display.sent, "<hide><at 19,9>");

  rig.display.Forget();
  rig.screen.SetCursorShape(6, 7);
  rig.terminal.Present();
  EXPECT_EQ(rig.display.visibilities, std::vector<int>{1});
  EXPECT_EQ(rig.display.sent, "<underline>");

  rig.display.Forget();
  rig.terminal.Present();
  EXPECT_TRUE(rig.display.visibilities.empty());
  EXPECT_EQ(rig.display.sent, "") << "the shape again while the cursor stayed in sight";
}

// A terminal that cannot hide the cursor (a VT100) gets it parked where it covers no
// text: below the PC's screen when the window has a line more, else beside it when it
// has a column more, else on the frame's bottom-right corner. Its state is never asked
// for again.
TEST(TerminalCursor, HiddenCursorIsParkedWhereTheTerminalCannotHideIt) {
  struct Case {
    int lines, columns;
    int row, column;
  };
  const Case cases[] = {
      {25, 80, 24, 79}, {25, 81, 24, 80}, {25, 132, 24, 80}, {26, 80, 25, 0}, {40, 132, 25, 0},
  };
  for (const Case& c : cases) {
    Rig rig(c.lines, c.columns, false);
    rig.screen.MoveCursor(10, 20);
    rig.screen.SetCursorShape(0x20, 0);
    rig.terminal.Repaint();
    const std::string where = std::to_string(c.lines) + "x" + std::to_string(c.columns);
    EXPECT_EQ(rig.display.cursorRow, c.row) << where;
    EXPECT_EQ(rig.display.cursorColumn, c.column) << where;
    EXPECT_EQ(rig.display.visibilities, std::vector<int>{0}) << where << ": only the first try";
    EXPECT_EQ(rig.display.sent,
              "<at " + std::to_string(c.row) + "," + std::to_string(c.column) + ">")
        << where;
  }
  Rig shown(25, 80, false);
  shown.screen.MoveCursor(10, 20);
  shown.terminal.Present();
  EXPECT_EQ(shown.display.cursorRow, 19);
  EXPECT_EQ(shown.display.cursorColumn, 9);
}

// The colours follow what the terminal declares; each pair is a PC colour on black.
TEST(TerminalColourSetup, ChosenForEachKindOfTerminal) {
  const std::vector<short> eight = {0, 4, 2, 6, 1, 5, 3, 7};
  const std::vector<short> sixteen = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  struct Case {
    const char* terminal;
    bool hasColours;
    int colours, pairs;
    bool monochrome;
    std::vector<short> foregrounds;  // of pairs 1, 2, ...
    CellLook lightBlue;              // how attribute 0x09 looks
  };
  const Case cases[] = {
      {"vt100", false, 0, 0, true, {}, {0, true, true, false}},
      {"colours that cannot start", false, 256, 65536, true, {}, {0, true, true, false}},
      {"too few pairs", true, 8, 8, true, {}, {0, true, true, false}},
      {"linux", true, 8, 64, false, eight, {2, true, false, false}},
      {"sixteen colours, sixteen pairs", true, 16, 16, false, eight, {2, true, false, false}},
      {"sixteen colours, seventeen pairs", true, 16, 17, false, sixteen, {10, false, false, false}},
      {"xterm-256color", true, 256, 65536, false, sixteen, {10, false, false, false}},
  };
  for (const Case& c : cases) {
    RecordingDisplay display;
    display.hasColours = c.hasColours;
    display.colours = c.colours;
    display.colourPairs = c.pairs;
    ScriptedInput input{display};
    Terminal terminal(display, input);
    EXPECT_EQ(terminal.Monochrome(), c.monochrome) << c.terminal;
    std::vector<std::pair<short, short>> pairs;
    for (size_t i = 0; i < c.foregrounds.size(); ++i)
      pairs.emplace_back(static_cast<short>(i + 1), c.foregrounds[i]);
    EXPECT_EQ(display.pairs, pairs) << c.terminal;

    TextScreen screen(c.monochrome);
    screen.PutCell(1, 1, 'B', 0x09);
    screen.PutCell(2, 1, 'W', 0x07);
    terminal.Show(screen);
    terminal.Present();
    EXPECT_EQ(display.Shown(0, 0), (DrawnCell{U'B', c.lightBlue})) << c.terminal;
    const CellLook plain{static_cast<short>(c.monochrome ? 0 : 8), false, false, false};
    EXPECT_EQ(display.Shown(0, 1), (DrawnCell{U'W', plain})) << c.terminal;
  }
}

// In a window smaller than the PC's screen a notice asks for a larger one, wrapped to
// the window's width; the keys typed meanwhile are dropped. Once the window is large
// enough, every cell is drawn.
TEST(TerminalSize, NoticeWhileTheWindowIsTooSmall) {
  struct Case {
    int lines, columns;
    size_t noticeLines;  // 0: the screen is shown
  };
  const Case cases[] = {
      {25, 80, 0}, {24, 80, 2}, {25, 79, 2}, {1, 79, 1}, {25, 40, 3}, {100, 200, 0},
  };
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.lines) + "x" + std::to_string(c.columns);
    Rig rig(c.lines, c.columns);
    rig.input.Bytes("ab");
    rig.input.Resize(25, 80);
    rig.input.Bytes("c");
    rig.terminal.Present();
    ASSERT_EQ(rig.display.texts.size(), c.noticeLines) << where;
    if (c.noticeLines == 0) {
      EXPECT_EQ(rig.display.puts.size(), 2000u) << where;
      EXPECT_EQ(rig.terminal.ReadByte(0), 'a') << where;
      continue;
    }
    EXPECT_TRUE(rig.display.puts.empty()) << where;
    EXPECT_EQ(rig.display.texts[0].rfind("0,0:Lexomat 2 braucht ein Fenster", 0), 0u) << where;
    for (size_t row = 0; row < c.noticeLines; ++row)
      EXPECT_EQ(rig.display.texts[row].rfind(std::to_string(row) + ",0:", 0), 0u) << where;
    rig.display.Forget();
    rig.terminal.Present();
    EXPECT_TRUE(rig.display.texts.empty()) << where << ": the notice drawn again";
    EXPECT_EQ(rig.display.refreshes, 0) << where;
    rig.terminal.Repaint();  // Ctrl+L
    EXPECT_EQ(rig.display.texts.size(), c.noticeLines) << where << ": the notice not repainted";

    EXPECT_EQ(rig.terminal.ReadByte(0), 'c') << where;
    EXPECT_EQ(rig.display.puts.size(), 2000u) << where;
    EXPECT_TRUE(ShowsScreen(rig.display, rig.screen)) << where;
  }
}

// A window made too small while the cursor shows hides it behind the notice; made
// large again it shows the screen and the cursor again.
TEST(TerminalSize, ShrinkingAndGrowingAgain) {
  Rig rig;
  rig.terminal.Present();
  rig.display.Forget();
  rig.input.Resize(20, 60);
  rig.input.Silence();
  rig.input.Resize(25, 80);
  EXPECT_EQ(rig.terminal.ReadByte(100), -1);
  EXPECT_EQ(rig.input.waits, std::vector<int>{100});
  EXPECT_EQ(rig.terminal.ReadByte(100), -1);
  EXPECT_EQ(rig.input.Unread(), 0u);
  EXPECT_EQ(rig.display.followedSize, 2);
  EXPECT_FALSE(rig.display.texts.empty());
  EXPECT_EQ(rig.display.visibilities, (std::vector<int>{0, 1}));
  EXPECT_EQ(rig.display.sent, "<show><at 0,0><underline>");
  EXPECT_TRUE(ShowsScreen(rig.display, rig.screen));
}

// The bytes of one read come one by one, those of the next read after them.
TEST(TerminalBytes, BytesOfSeveralReadsInOrder) {
  Rig rig;
  rig.input.Bytes("ab");
  rig.input.Silence();
  rig.input.Bytes(std::string(5000, 'x') + "y");
  std::string got;
  for (int c; (c = rig.terminal.ReadByte(0)) >= 0;) got += static_cast<char>(c);
  EXPECT_EQ(got, "ab");
  for (int c; (c = rig.terminal.ReadByte(0)) >= 0;) got += static_cast<char>(c);
  EXPECT_EQ(got, "ab" + std::string(5000, 'x') + "y");
  EXPECT_EQ(rig.input.waits, (std::vector<int>{0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace lexomat
