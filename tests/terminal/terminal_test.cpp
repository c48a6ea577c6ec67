// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/test_pc.h"
#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::kLastTitleRow;
using testing::TempFolder;
using testing::TmuxSession;

// Drives the built program in a tmux pane from the title picture to its exit, checking the screen,
// the exit code and what is left in the folder. The folder is made before the session, so it
// outlives it. The clock is cut from a captured screen, empty when its label is missing.
std::string ClockOf(const std::string& screen) {
  size_t at = screen.find("Zeit : ");
  return at == std::string::npos ? "" : screen.substr(at + 7, 8);
}

TEST(RealTerminal, TitleMenuWithRunningClockAndGoodbye) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  std::string menu = session.Screen();
  EXPECT_NE(menu.find("╠══════════════════╬═════════╩═══"), std::string::npos) << menu;
  EXPECT_NE(menu.find("║      Wörterbuch      ║"), std::string::npos) << menu;
  std::string firstClock = ClockOf(menu);
  std::string secondClock = firstClock;
  // Polls for at least three seconds (60 times 50 ms). With no clock on the screen both strings
  // stay empty and the check below fails.
  for (int i = 0; i < 60 && secondClock == firstClock; ++i) {
    usleep(50000);
    secondClock = ClockOf(session.Screen());
  }
  EXPECT_NE(firstClock, secondClock);

  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("Wollen Sie das Programm wirklich verlassen ? (J/N)"));
  session.Keys("j");
  EXPECT_TRUE(session.WaitFor("Schönen Tag noch !"));
  EXPECT_EQ(session.WaitForExit(), 0);
  // stty writes a minus before a setting that is off, so the leading space matches only one that
  // is on.
  std::string stty = session.TerminalSettingsAfterExit();
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
}

TEST(RealTerminal, TypedTextArrivesInTheFieldWithItsUmlauts) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  testing::OpenLanguageField(session);
  session.Keys("C-y");
  session.Text("Französich");
  // Two steps left of the end, the s goes in before "ch"; then the capital F is replaced.
  session.Keys("Left Left s BSpace s Home Delete f Enter");
  ASSERT_TRUE(session.WaitFor("Deutsch «-» französisch")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Deutsch -> französisch")) << session.Screen();
  // A length byte (11), then eleven letters with ö as one byte. The literal is split because the f
  // would be read as another hex digit of the escape.
  EXPECT_EQ(folder.Read("LEXOMAT2.PRE").substr(0, 12),
            "\x0b"
            "franz\x94sisch");
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("(J/N)"));
  session.Keys("y");
  EXPECT_EQ(session.WaitForExit(), 0);
}

TEST(RealTerminal, WithoutTitleFileSaysSoAndEnds) {
  TempFolder folder;
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  EXPECT_TRUE(
      session.WaitFor("Achtung! LEXOMAT2.1ST befindet sich nicht im aktuellen Verzeichnis"));
  EXPECT_TRUE(session.WaitFor("Schönen Tag noch !"));
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace lexomat
