// SPDX-License-Identifier: GPL-3.0-or-later
// The program in terminals of several kinds: their colours, the cursor, the modes
// given back on every way out, and no terminal at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/test_pc.h"
#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::kLastTitleRow;
using testing::Line;
using testing::TempFolder;
using testing::TmuxSession;

// The escape sequences that stand right before the text in a captured row: the
// colour and renditions the text is shown in.
std::string StyleBefore(const std::string& row, const std::string& text) {
  size_t at = row.find(text);
  if (at == std::string::npos) return "<" + text + " not on the row>";
  size_t start = at;
  while (start > 0) {
    size_t escape = row.rfind('\x1b', start - 1);
    if (escape == std::string::npos || row.find('m', escape) + 1 != start) break;
    start = escape;
  }
  return row.substr(start, at - start);
}

bool WaitUntilGone(const TmuxSession& session, const std::string& text) {
  for (int i = 0; i < 500; ++i) {
    if (session.Screen().find(text) == std::string::npos) return true;
    usleep(40000);
  }
  return false;
}

bool Has(const std::string& style, const char* sequence) {
  return style.find(sequence) != std::string::npos;
}

// Frames green, titles light blue, key names light red: with sixteen colours as they
// are, with eight the light ones as their dark colour in bold.
TEST(TerminalKinds, MainMenuShowsItsColours) {
  struct Case {
    const char* term;
    const char* lightBlue;
    const char* lightRed;
    bool bold;
  };
  for (const Case& c : {Case{"xterm-256color", "94m", "91m", false},
                        Case{"linux", "34m", "31m", true}, Case{"screen", "34m", "31m", true}}) {
    SCOPED_TRACE(c.term);
    TempFolder folder;
    Deliver(folder);
    TmuxSession session(LEXOMAT_BINARY, folder.Path(), std::string("TERM=") + c.term + " ");
    ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
    std::string screen = session.ScreenWithColours();
    std::string frame = StyleBefore(Line(screen, 1), "╔");
    std::string title = StyleBefore(Line(screen, 2), "H a u p t - M e n u");
    std::string keyName = StyleBefore(Line(screen, 3), "Speicher:");
    EXPECT_TRUE(Has(frame, "32m")) << frame;
    EXPECT_TRUE(Has(title, c.lightBlue)) << title;
    EXPECT_TRUE(Has(keyName, c.lightRed)) << keyName;
    EXPECT_EQ(Has(title, "[1m"), c.bold) << title;
    testing::Leave(session);
  }
}

// The field's cursor is an underline while it is open, not only when the program
// ends; on leaving the user's own shape comes back and no mode stays set.
TEST(TerminalKinds, TheFieldsCursorIsAnUnderlineAndTheTerminalIsGivenBack) {
  const std::string underline = "\x1b[4 q", usersShape = "\x1b[0 q";
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path(), "TERM=xterm-256color ");
  session.RecordOutput();
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  testing::OpenLanguageField(session);
  std::string sent = session.RecordedOutputWith(underline);
  ASSERT_NE(sent.rfind(underline), std::string::npos) << "no underline asked for while editing";
  EXPECT_GT(sent.rfind(underline), sent.rfind("\x1b[?25h"))
      << "the shape must follow the shown cursor";
  session.Keys("Enter");
  session.Keys("Escape");
  testing::Leave(session);

  sent = session.RecordedOutputWith(usersShape);
  EXPECT_EQ(sent.find("\x1b[?1034h"), std::string::npos) << "meta mode set";
  EXPECT_EQ(sent.find("\x1b[?1h"), std::string::npos) << "keypad mode set";
  EXPECT_GT(sent.rfind(usersShape), sent.rfind(underline))
      << "the user's cursor shape not given back";
  EXPECT_NE(sent.rfind("\x1b[?1049l"), std::string::npos) << "the alternate screen stays";
}

TEST(TerminalKinds, IsGivenBackWhenTheProgramIsEndedBySignal) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    TempFolder folder;
    Deliver(folder);
    TmuxSession session(LEXOMAT_BINARY, folder.Path(), "TERM=xterm-256color ");
    session.RecordOutput();
    ASSERT_TRUE(session.WaitFor("██")) << session.Screen();
    session.Signal(signal);
    EXPECT_EQ(session.WaitForExit(), 128 + signal);
    std::string stty = session.TerminalSettingsAfterExit();
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
    // The alternate screen is left last of all.
    std::string sent = session.RecordedOutputWith("\x1b[?1049l");
    for (const char* restore : {"\x1b[39;49m", "\x1b[?25h", "\x1b[0 q", "\x1b[?1049l"})
      EXPECT_NE(sent.find(restore, sent.size() > 200 ? sent.size() - 200 : 0), std::string::npos)
          << ::testing::PrintToString(restore) << " not sent at the end";
  }
}

// Closing the window under a program that ignores hang-ups: the end of its input ends
// it at once, instead of a loop on the dead terminal.
TEST(TerminalKinds, EndsWhenItsTerminalGoesAway) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path(), "trap '' HUP; ");
  ASSERT_TRUE(session.WaitFor("██")) << session.Screen();
  session.CloseTerminal();
  EXPECT_EQ(session.WaitForExit(), 1);
}

// Started with its input or output elsewhere (a pipe, a file, cron): one line on
// stderr and an exit code, at once.
TEST(TerminalKinds, DoesNotStartWithoutATerminal) {
  struct Case {
    const char* redirection;
    const char* pipeline;
  };
  for (const Case& c :
       {Case{"</dev/null >out", ""}, Case{"</dev/null", ""}, Case{"", "| cat >out"}}) {
    SCOPED_TRACE(std::string(c.redirection) + c.pipeline);
    TempFolder folder;
    Deliver(folder);
    std::string command = "cd '" + folder.Path() + "' && { timeout 10 " + LEXOMAT_BINARY + " " +
                          c.redirection + " 2>err; echo $? >code; } " + c.pipeline;
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.Read("code"), "1\n") << "124 is a program that never ended";
    EXPECT_EQ(folder.Read("err"),
              "lexomat2: braucht ein Terminal: Eingabe und Ausgabe dürfen nicht umgeleitet sein\n");
  }
}

// Stopped while a field is edited and continued, the program takes the terminal again:
// every cell drawn anew, raw mode back, so that the next letter lands in the field.
// Stopped by SIGTSTP it first gives the terminal back to the shell (its screen, its
// modes); SIGSTOP cannot be caught, and only the continue is seen.
TEST(TerminalKinds, GoesOnAfterBeingStoppedAndContinued) {
  struct Case {
    const char* name;
    TmuxSession::Start start;
    int stop;
    bool givesBack;  // the shell's screen shows while the program is stopped
    bool byJobControl;
  };
  const Case cases[] = {
      {"kill -STOP, fg", TmuxSession::Start::kFromAShell, SIGSTOP, false, true},
      {"kill -TSTP, fg", TmuxSession::Start::kFromAShell, SIGTSTP, true, true},
      {"kill -TSTP, kill -CONT", TmuxSession::Start::kDirectly, SIGTSTP, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    Deliver(folder);
    TmuxSession session(LEXOMAT_BINARY, folder.Path(), "TERM=xterm-256color ", c.start);
    ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
    session.Keys("F5");
    ASSERT_TRUE(session.WaitForCursorAt(testing::kWordField, 5)) << session.Screen();
    session.Text("abc");
    ASSERT_TRUE(session.WaitForCursorAt(testing::kWordField + 3, 5)) << session.Screen();
    const std::string before = session.Screen();

    session.Signal(c.stop);
    if (c.byJobControl) {
      ASSERT_TRUE(session.WaitFor("Stopped")) << session.Screen();
    }
    if (c.givesBack) {
      ASSERT_TRUE(WaitUntilGone(session, "V o k a b e l e i n g a b e")) << session.Screen();
      EXPECT_TRUE(session.CursorNow().visible);
    }
    if (c.byJobControl) {
      session.Text("fg");
      session.Keys("Enter");
    } else {
      session.Signal(SIGCONT);
    }
    ASSERT_TRUE(session.WaitFor("V o k a b e l e i n g a b e")) << session.Screen();
    ASSERT_TRUE(session.WaitForCursorAt(testing::kWordField + 3, 5)) << session.Screen();
    session.Text("d");
    ASSERT_TRUE(session.WaitForCursorAt(testing::kWordField + 4, 5)) << session.Screen();
    std::string after = session.Screen();
    EXPECT_EQ(Line(after, 5), "║ Geben Sie eine Vokabel ein: abcd" + std::string(45, ' ') + "║");
    for (int row = 1; row <= 25; ++row) {
      if (row == 5) continue;
      EXPECT_EQ(Line(after, row), Line(before, row)) << "row " << row;
    }
  }
}

// terminfo asks old terminals (vt100) for delays ("$<5>"), which only curses' own output
// carries out: what the program writes past curses (the cursor after a repaint, the
// terminal given back) has none of them as text.
TEST(TerminalKinds, NoDelayOfTheTerminalDescriptionShowsAsText) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path(), "TERM=vt100 ");
  session.RecordOutput();
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  session.Keys("C-l");
  testing::OpenLanguageField(session);
  session.Keys("C-l");
  ASSERT_TRUE(session.WaitForCursorAt(62, 10)) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("E i n s t e l l u n g e n")) << session.Screen();
  usleep(300000);  // the next Esc is a key of its own, not Alt+Esc
  session.Keys("Escape");
  testing::Leave(session);
  EXPECT_EQ(session.Screen().find("$<"), std::string::npos) << session.Screen();
  std::string sent = session.RecordedOutputWith("Schönen Tag noch");
  EXPECT_NE(sent.find("Schönen Tag noch"), std::string::npos);
  EXPECT_EQ(sent.find("$<"), std::string::npos) << ::testing::PrintToString(sent.substr(0, 400));
}

// A terminal without cursor addressing (dumb) cannot show the screen: it is refused
// as an unknown one is.
TEST(TerminalKinds, ATerminalThatCannotAddressTheCursorIsRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    TempFolder folder;
    Deliver(folder);
    TmuxSession session(LEXOMAT_BINARY, folder.Path(), std::string("TERM=") + term + " ");
    EXPECT_EQ(session.WaitForExit(), 1);
    EXPECT_TRUE(session.WaitFor(
        std::string("lexomat2: Terminal unbekannt oder ohne Cursorsteuerung (TERM=") + term + ")"))
        << session.Screen();
  }
}

}  // namespace
}  // namespace lexomat
