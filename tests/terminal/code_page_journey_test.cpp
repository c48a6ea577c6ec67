// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's code page on the real terminal: a word typed under it is stored in its bytes
// and shown with its letters; the same bytes under code page 437 show that page's.
#include <gtest/gtest.h>

#include <string>

#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::EnterWord;
using testing::kLastTitleRow;
using testing::TempFolder;
using testing::TmuxSession;

// Types the word with its meaning in the entry screen (F5), saves the vocabulary (F2)
// under the name given, and shows it in the dictionary of the language (F10).
void TypeSaveAndLookUp(TmuxSession& session, const std::string& word, const std::string& meaning,
                       const std::string& name) {
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  session.Keys("F5");
  EnterWord(session, word, {}, {meaning});
  testing::Answer(session, testing::kWordPrompt, testing::kWordField, "");
  ASSERT_TRUE(session.WaitFor("Vokabeln: 1 ")) << session.Screen();

  // The prompt's umlaut is another letter in a code page without it.
  session.Keys("F2");
  ASSERT_TRUE(session.WaitFor("hlen Sie die Datei")) << session.Screen();
  session.Keys("e");
  ASSERT_TRUE(session.WaitForCursorAt(32, 8)) << session.Screen();
  session.Text(name);
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("C:\\" + name)) << session.Screen();
  session.Keys("o");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();

  session.Keys("F10");
  ASSERT_TRUE(session.WaitFor("r t e r b u c h")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("║ " + word + " ")) << session.Screen();
  session.Keys("Escape");
}

TEST(CodePageJourney, APolishWordTypedUnder852IsStoredInItsBytes) {
  TempFolder folder;
  Deliver(folder);
  {
    TmuxSession session(LEXOMAT_BINARY, folder.Path(), "", TmuxSession::Start::kDirectly,
                        " --codepage 852");
    TypeSaveAndLookUp(session, "żółć", "Galle", "polski");
    testing::Leave(session);
  }
  // ż ó ł ć in code page 852.
  const std::string saved = folder.Read("POLSKI.VOK");
  EXPECT_NE(saved.find("\r\n\xBE\xA2\x88\x86\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("\r\nGalle\r\n"), std::string::npos) << saved;

  // Under 437 the same bytes are ╛ ó ê å.
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  session.Keys("F3");
  testing::PickFile(session, 2);  // ENGLISCH, LATEIN, POLSKI
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : POLSKI.VOK")) << session.Screen();
  session.Keys("F10");
  EXPECT_TRUE(session.WaitFor("║ ╛óêå ")) << session.Screen();
  session.Keys("Escape");
  testing::Leave(session);
}

TEST(CodePageJourney, ARussianWordTypedUnder866IsStoredInItsBytes) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path(), "", TmuxSession::Start::kDirectly,
                      " --codepage 866");
  TypeSaveAndLookUp(session, "Дом", "Haus", "russki");
  testing::Leave(session);
  // Д о м in code page 866: Д is the byte of ä in code page 437.
  const std::string saved = folder.Read("RUSSKI.VOK");
  EXPECT_NE(saved.find("\r\n\x84\xAE\xAC\r\n"), std::string::npos) << saved;
}

}  // namespace
}  // namespace lexomat
