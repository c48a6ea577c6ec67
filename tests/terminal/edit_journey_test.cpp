// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Answer;
using testing::Deliver;
using testing::EnterWord;
using testing::kLastTitleRow;
using testing::kWordField;
using testing::kWordPrompt;
using testing::TempFolder;
using testing::TmuxSession;

TEST(EditJourney, EnterChangeAndDeleteWords) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();

  session.Keys("F5");
  EnterWord(session, "amo", {}, {"lieben"});
  EnterWord(session, "domus", {}, {"Haus"});
  Answer(session, kWordPrompt, kWordField, "");
  ASSERT_TRUE(session.WaitFor("Vokabeln: 2 ")) << session.Screen();

  // Ctrl+F5: amo becomes amas; its meaning stays.
  session.Keys("C-F5");
  ASSERT_TRUE(session.WaitFor("Suchen Sie die Vokabel aus")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitForCursorAt(27 + 3, 5)) << session.Screen();
  session.Keys("BSpace");
  session.Text("as");
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Ändern Sie die Bedeutung.")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Suchen Sie die Vokabel aus")) << session.Screen();
  EXPECT_NE(session.Screen().find("amas"), std::string::npos) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("Vokabeln: 2 ")) << session.Screen();

  // F7: "*****" stands first; the word below it goes after the question.
  session.Keys("F7");
  ASSERT_TRUE(session.WaitFor("Suchen Sie die zu löschende Vokabel aus")) << session.Screen();
  EXPECT_NE(session.Screen().find("*****"), std::string::npos) << session.Screen();
  // The list reads each key afresh: the next key waits for the card of the marked word.
  ASSERT_TRUE(session.WaitFor("Alle Vokabeln löschen")) << session.Screen();
  session.Keys("Down");
  ASSERT_TRUE(session.WaitFor("║ lieben")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Wollen Sie diese Vokabel wirklich löschen ? (J/N)"))
      << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("Vokabeln: 1 ")) << session.Screen();

  // What is left is domus alone.
  session.Keys("F10");
  ASSERT_TRUE(session.WaitFor("domus")) << session.Screen();
  EXPECT_EQ(session.Screen().find("amas"), std::string::npos) << session.Screen();
  EXPECT_EQ(session.Screen().find("*****"), std::string::npos) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  testing::Leave(session);
}

}  // namespace
}  // namespace lexomat
