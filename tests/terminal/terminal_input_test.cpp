// SPDX-License-Identifier: GPL-3.0-or-later
// What reaches the program from the real terminal beyond plain keys: Alt with a key,
// another program's output, a window too small, a field beside the frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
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

// Alt+J at the main menu is no Esc followed by J (which would end the program and
// lose the words); in a field it is no Esc that cancels the input. Alt+Esc (Esc Esc)
// is no Esc either, and strings the terminal sends on its own type nothing.
TEST(TerminalInput, AltWithAKeyDoesNothing) {
  TempFolder folder;
  Deliver(folder);
  // A longer wait for the rest of a key's bytes: on a busy machine tmux may hand on the
  // second Esc of Alt+Esc more than the usual 25 ms after the first, which would make
  // them Esc and Alt with the next key.
  TmuxSession session(LEXOMAT_BINARY, folder.Path(), "ESCDELAY=500 ");
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("Wählen Sie die Datei")) << session.Screen();
  session.Keys("Down Enter Enter");
  ASSERT_TRUE(session.WaitFor("Vokabeln: 27 ")) << session.Screen();

  session.Keys("M-j");
  session.Keys("M-J");
  session.Keys("M-1");
  session.Keys("M-Escape");
  testing::OpenLanguageField(session);
  session.Keys("C-y");
  session.Text("Englisch");
  session.Keys("M-j");
  session.Keys("M-e");
  session.Keys("M-Escape");
  // A colour report and an answer the program never asked for are not typed.
  session.Bytes("\x1b]11;rgb:0000/0000/0000\x07\x1bP>|xterm(390)\x1b\\");
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Deutsch «-» Englisch")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Deutsch -> Englisch")) << session.Screen();
  EXPECT_NE(session.Screen().find("Vokabeln: 27 "), std::string::npos) << session.Screen();
  testing::Leave(session);
}

void WriteToTerminal(const TmuxSession& session, const std::string& bytes) {
  std::ofstream tty(session.PaneTty());
  tty << bytes;
}

bool WaitForHiddenCursor(const TmuxSession& session) {
  for (int i = 0; i < 500; ++i) {
    if (!session.CursorNow().visible) return true;
    usleep(40000);
  }
  return false;
}

bool WaitUntilGone(const TmuxSession& session, const std::string& text) {
  for (int i = 0; i < 500; ++i) {
    if (session.Screen().find(text) == std::string::npos) return true;
    usleep(40000);
  }
  return false;
}

// What another program writes over the screen goes with Ctrl+L anywhere and with P at
// the main menu; a window too small shows the notice broken between words.
TEST(TerminalInput, RepaintsAfterForeignOutputAndFitsTheNoticeToTheWindow) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  const std::string menuRow = Line(session.Screen(), 12);

  for (const char* repaint : {"C-l", "P"}) {
    SCOPED_TRACE(repaint);
    WriteToTerminal(session, "\x1b[12;30HNachricht von root\x1b[1;1H");
    ASSERT_TRUE(session.WaitFor("Nachricht von root")) << session.Screen();
    session.Keys(repaint);
    ASSERT_TRUE(WaitUntilGone(session, "Nachricht von root")) << session.Screen();
    EXPECT_EQ(Line(session.Screen(), 12), menuRow);
  }

  session.Resize(20, 10);
  ASSERT_TRUE(session.WaitFor("vergrößern Sie das")) << session.Screen();
  std::istringstream notice(session.Screen());
  std::string line, text;
  while (std::getline(notice, line)) {
    EXPECT_LE(line.size(), 20u + 2) << line;  // "ö" and "ß" take two bytes each
    if (!line.empty()) text += (text.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(text,
            "Lexomat 2 braucht ein Fenster von mindestens 80 × 25 Zeichen. "
            "Bitte vergrößern Sie das Fenster.");
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  EXPECT_EQ(Line(session.Screen(), 12), menuRow) << session.Screen();
  testing::Leave(session);
}

// After another program's output hid the cursor or showed it, Ctrl+L (and P at the
// main menu) sends its visibility and place again: hidden at the menu, shown in the
// field where it stood.
TEST(TerminalInput, RepaintingSendsTheCursorAgain) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  for (const char* repaint : {"P", "C-l"}) {
    SCOPED_TRACE(repaint);
    WriteToTerminal(session, "\x1b[?25h\x1b[12;30HNachricht");
    ASSERT_TRUE(session.WaitFor("Nachricht")) << session.Screen();
    ASSERT_TRUE(session.CursorNow().visible);
    session.Keys(repaint);
    ASSERT_TRUE(WaitUntilGone(session, "Nachricht")) << session.Screen();
    EXPECT_TRUE(WaitForHiddenCursor(session));
  }
  testing::OpenLanguageField(session);
  const TmuxSession::Cursor field = session.CursorNow();
  WriteToTerminal(session, "\x1b[?25l\x1b[12;30HNachricht");
  ASSERT_TRUE(session.WaitFor("Nachricht")) << session.Screen();
  ASSERT_FALSE(session.CursorNow().visible);
  session.Keys("C-l");
  ASSERT_TRUE(WaitUntilGone(session, "Nachricht")) << session.Screen();
  EXPECT_TRUE(session.WaitForCursorAt(field.column, field.row)) << session.Screen();
  session.Keys("Escape");  // the field, then the settings: two presses, not Alt+Esc
  ASSERT_TRUE(WaitForHiddenCursor(session));
  session.Keys("Escape");
  testing::Leave(session);
}

// Text from an input method or a paste may carry a letter and a combining mark: the
// field gets the umlaut.
TEST(TerminalInput, ALetterWithACombiningMarkArrivesAsTheUmlaut) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  testing::NameTheLanguage(session, "Fr\u0061\u0308nkisch", "Fränkisch");
  testing::Leave(session);
}

// The Linux console with its own sequences: F1 to F5 as ESC [ [ A to E, and, as its
// keymap sends nothing of its own for Ctrl+F1 and Ctrl+F5, Shift+F1 (ESC [ 23 ~) for
// the help and Shift+F5 (ESC [ 28 ~) for changing words.
TEST(TerminalInput, EveryCommandOnTheLinuxConsole) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path(), "TERM=linux ");
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  struct Case {
    const char* key;
    std::string bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"F3", "\x1b[[C", "Wählen Sie die Datei"},
      {"Shift+F1", "\x1b[23~", "H i l f e"},
      {"Shift+F5", "\x1b[28~", "Achtung! Keine Vokabeln im Speicher"},
      {"F5", "\x1b[[E", "Geben Sie eine Vokabel ein:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    session.Bytes(c.bytes);
    ASSERT_TRUE(session.WaitFor(c.shown)) << session.Screen();
    if (c.shown[0] != 'A') session.Keys("Escape");
    ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  }
  testing::Leave(session);
}

// An extra field behind a caption of 30 characters would reach past the frame: it
// ends at column 79 and scrolls inside.
TEST(TerminalInput, AFieldBehindALongCaptionStaysInsideTheFrame) {
  const std::string caption = "Genitiv und Geschlecht des Wo";  // 29 characters
  const std::string field = "abcdefghijklmnopqrstuvwxyz0123456";
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  testing::OpenSettings(session);
  session.Keys("F4");
  ASSERT_TRUE(session.WaitForCursorAt(8, 13)) << session.Screen();
  session.Text(caption);
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitForCursorAt(8, 14)) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Erweiterte Abfrage AN")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();

  session.Keys("F5");
  testing::Answer(session, testing::kWordPrompt, testing::kWordField, "rosa");
  const int fieldColumn = 3 + 10 + static_cast<int>(caption.size()) + 7;
  ASSERT_TRUE(session.WaitForCursorAt(fieldColumn, 5)) << session.Screen();
  session.Text(field);
  ASSERT_TRUE(session.WaitForCursorAt(79, 5)) << session.Screen();
  const size_t visible = static_cast<size_t>(79 - fieldColumn);
  std::string screen = session.Screen();
  EXPECT_EQ(Line(screen, 5),
            "║ Geben Sie " + caption + " ein : " + field.substr(field.size() - visible) + " ║");
  std::string band = "╠";
  for (int column = 2; column < 80; ++column) band += "═";
  EXPECT_EQ(Line(screen, 6), band + "╣");
  session.Keys("Enter");
  testing::Answer(session, testing::kMeaningPrompt, testing::kMeaningField, "Rose");
  testing::Answer(session, testing::kMeaningPrompt, testing::kMeaningField, "");
  testing::Answer(session, testing::kWordPrompt, testing::kWordField, "");
  testing::Leave(session);
}

}  // namespace
}  // namespace lexomat
