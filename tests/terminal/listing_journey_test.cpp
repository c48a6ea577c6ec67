// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::kLastTitleRow;
using testing::TempFolder;
using testing::TmuxSession;

// Processes that run `sleep SECONDS` now (zombies have ended).
int SleepsRunning(const std::string& seconds) {
  const std::string wanted = std::string("sleep") + '\0' + seconds + '\0';
  int found = 0;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return 0;
  while (const dirent* entry = readdir(proc)) {
    const std::string pid = entry->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream cmdline("/proc/" + pid + "/cmdline");
    const std::string text{std::istreambuf_iterator<char>(cmdline), {}};
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string state;
    std::getline(stat, state);
    const size_t nameEnd = state.rfind(')');
    if (text == wanted && nameEnd != std::string::npos && state.substr(nameEnd + 2, 1) != "Z") {
      ++found;
    }
  }
  closedir(proc);
  return found;
}

// Waits (up to ten seconds) for the count of such processes to become `count`.
bool SleepsBecome(const std::string& seconds, int count) {
  for (int i = 0; i < 1000; ++i) {
    if (SleepsRunning(seconds) == count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Past the title, loads LATEIN.VOK and prints it with the page as it is set.
void PrintLatein(TmuxSession& session) {
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  session.Keys("F3");
  testing::PickFile(session, 1);  // ENGLISCH, LATEIN
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : LATEIN.VOK")) << session.Screen();
  session.Keys("F8");
  ASSERT_TRUE(session.WaitFor("Seitenlänge  :")) << session.Screen();
  session.Keys("Enter");
}

TEST(ListingJourney, LanguageDictionariesAndAPrintout) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();

  // The language becomes Englisch in the settings, and the menu follows.
  testing::NameTheLanguage(session, "Englisch", "Englisch");
  ASSERT_TRUE(session.WaitFor("F9  Deutsch -> Englisch")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("F10 Englisch -> Deutsch")) << session.Screen();

  session.Keys("F3");
  testing::PickFile(session, 0);  // ENGLISCH.VOK, the first file
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : ENGLISCH.VOK")) << session.Screen();

  session.Keys("F10");
  ASSERT_TRUE(session.WaitFor("W ö r t e r b u c h   E n g l i s c h - D e u t s c h"))
      << session.Screen();
  EXPECT_TRUE(session.WaitFor("apple")) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();

  session.Keys("F9");
  ASSERT_TRUE(session.WaitFor("W ö r t e r b u c h   D e u t s c h - E n g l i s c h"))
      << session.Screen();
  EXPECT_TRUE(session.WaitFor("Apfel")) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();

  // F8 with a page length of 5: a form feed after every fifth line, a prompt for the
  // next sheet each time, and a last form feed at the end.
  size_t sheetsChanged = testing::PrintOnSheets(session, folder, "5");
  std::string printed = folder.Read("LPT1.PRN");
  EXPECT_GE(sheetsChanged, 5u);
  // The ready test sends a blank and a backspace first.
  EXPECT_EQ(printed.substr(0, 17), " \bapple  -  Apfel");
  EXPECT_NE(printed.find("bear  -  B\x84r\r\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  // Five lines, each ending in CR LF, stand between two form feeds.
  size_t firstSheetEnd = printed.find('\f');
  std::string firstSheet = printed.substr(0, firstSheetEnd);
  EXPECT_EQ(std::count(firstSheet.begin(), firstSheet.end(), '\n'), 5) << firstSheet;

  testing::Leave(session);
}

// With a printer command the printout goes to it; with one that fails, the same bytes
// land in LPT1.PRN and the program says so.
TEST(ListingJourney, APrinterCommandTakesThePrintoutOrLeavesItInTheSpoolFile) {
  TempFolder folder;
  Deliver(folder);
  const std::string failing = "Druckbefehl ist gescheitert ! Ausdruck steht in LPT1.PRN !";
  for (const std::string command : {"cat >> gedruckt.txt", "echo angenommen; exit 1"}) {
    SCOPED_TRACE(command);
    TmuxSession session(LEXOMAT_BINARY, folder.Path(), "LEXOMAT2_PRINTER='" + command + "' ");
    PrintLatein(session);
    if (::testing::Test::HasFatalFailure()) return;
    if (command.find("exit 1") != std::string::npos) {
      ASSERT_TRUE(session.WaitFor(failing)) << session.Screen();
    }
    ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
    testing::Leave(session);
  }
  const std::string printed = folder.Read("gedruckt.txt");
  EXPECT_EQ(printed.substr(0, 11), " \bagricola,");
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");
  EXPECT_EQ(folder.Read("LPT1.PRN"), printed);
}

// A printer command that hangs holds nothing: while it works the keys are answered and
// Esc ends it, the printout then in LPT1.PRN and the menu back within five seconds; and a
// command at work when the program ends, by a signal or with its terminal, ends with it.
TEST(ListingJourney, AHangingPrinterCommandHoldsNothing) {
  enum class End { kEsc, kSignal, kTerminalClosed };
  const struct {
    End end;
    const char* seconds;  // each case a sleep of its own, to be told from the others
  } cases[] = {{End::kEsc, "100000"}, {End::kSignal, "100001"}, {End::kTerminalClosed, "100002"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    TempFolder folder;
    Deliver(folder);
    TmuxSession session(LEXOMAT_BINARY, folder.Path(),
                        std::string("LEXOMAT2_PRINTER='sleep ") + c.seconds + "' ");
    PrintLatein(session);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(session.WaitFor("Druckbefehl arbeitet ...  ESC bricht ab")) << session.Screen();
    ASSERT_TRUE(SleepsBecome(c.seconds, 1));
    switch (c.end) {
      case End::kEsc: {
        const auto start = std::chrono::steady_clock::now();
        session.Keys("Escape");
        ASSERT_TRUE(session.WaitFor("Druckbefehl abgebrochen ! Ausdruck steht in LPT1.PRN !"))
            << session.Screen();
        EXPECT_EQ(SleepsRunning(c.seconds), 0) << "ended before the message shows";
        ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        const std::string spooled = folder.Read("LPT1.PRN");
        EXPECT_EQ(spooled.substr(0, 11), " \bagricola,");
        EXPECT_EQ(spooled.substr(spooled.size() - 3), "\f\r\n");
        testing::Leave(session);
        break;
      }
      case End::kSignal:
        session.Signal(SIGTERM);
        break;
      case End::kTerminalClosed:
        session.CloseTerminal();
        break;
    }
    if (c.end != End::kTerminalClosed) {
      EXPECT_NE(session.WaitForExit(), -1);
    }
    EXPECT_TRUE(SleepsBecome(c.seconds, 0)) << "no command is left running";
  }
}

}  // namespace
}  // namespace lexomat
