// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/terminal_colours.h"

#include <gtest/gtest.h>

namespace lexomat {
namespace {

TEST(TerminalColours, ModeFollowsWhatTheTerminalDeclares) {
  struct Case {
    const char* terminal;
    bool hasColours;
    int colours, pairs;
    ColourMode mode;
  };
  const Case cases[] = {
      {"xterm-256color", true, 256, 65536, ColourMode::Sixteen},
      {"sixteen colours, few pairs", true, 16, 17, ColourMode::Sixteen},
      {"linux, screen, xterm, rxvt", true, 8, 64, ColourMode::Eight},
      {"sixteen colours but eight pairs", true, 16, 9, ColourMode::Eight},
      {"sixteen pairs are one short (pair 0 is the terminal's own)", true, 16, 16,
       ColourMode::Eight},
      {"too few pairs", true, 8, 8, ColourMode::None},
      {"vt100", false, 0, 0, ColourMode::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColourModeFor(c.hasColours, c.colours, c.pairs), c.mode) << c.terminal;
}

// The PC numbers its colours blue, green, cyan, red; the terminal red, green, yellow, blue.
TEST(TerminalColours, EveryPairShowsItsPcColourOnBlack) {
  const short ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(PairForeground(pc + 1), ansi[pc]) << pc;
  EXPECT_EQ(ColourPairsNeeded(ColourMode::Sixteen), 16);
  EXPECT_EQ(ColourPairsNeeded(ColourMode::Eight), 8);
}

TEST(TerminalColours, LookOfTheSystemsColoursInEachMode) {
  struct Case {
    const char* role;
    uint8_t attribute;
    CellLook sixteen, eight, none;
  };
  const Case cases[] = {
      {"frame, Green",
       0x02,
       {3, false, false, false},
       {3, false, false, false},
       {0, false, false, false}},
      {"title, LightBlue",
       0x09,
       {10, false, false, false},
       {2, true, false, false},
       {0, true, true, false}},
      {"key name, LightRed",
       0x0C,
       {13, false, false, false},
       {5, true, false, false},
       {0, true, false, false}},
      {"footer, Red",
       0x04,
       {5, false, false, false},
       {5, false, false, false},
       {0, false, false, false}},
      {"typed text, Yellow",
       0x0E,
       {15, false, false, false},
       {7, true, false, false},
       {0, true, false, false}},
      {"blue on the monochrome adapter",
       0x01,
       {2, false, false, false},
       {2, false, false, false},
       {0, false, true, false}},
      {"a background other than black",
       0x17,
       {8, false, false, true},
       {8, false, false, true},
       {0, false, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookOf(c.attribute, ColourMode::Sixteen), c.sixteen) << c.role;
    EXPECT_EQ(LookOf(c.attribute, ColourMode::Eight), c.eight) << c.role;
    EXPECT_EQ(LookOf(c.attribute, ColourMode::None), c.none) << c.role;
  }
}

}  // namespace
}  // namespace lexomat
