// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::kLastTitleRow;
using testing::PickFile;
using testing::TempFolder;
using testing::TmuxSession;

TEST(FileJourney, LoadSaveMergeAndDeleteAFile) {
  TempFolder folder;
  Deliver(folder);
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();

  // F3: LATEIN.VOK is the second file (after ENGLISCH.VOK).
  session.Keys("F3");
  PickFile(session, 1);
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : LATEIN.VOK")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 27 ")) << session.Screen();

  // F2 under a name typed with E: the field opens behind the drive part of the path line.
  session.Keys("F2");
  ASSERT_TRUE(session.WaitFor("Wählen Sie die Datei")) << session.Screen();
  session.Keys("e");
  ASSERT_TRUE(session.WaitForCursorAt(32, 8)) << session.Screen();
  session.Text("kopie.txt");
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("C:\\kopie.txt")) << session.Screen();
  session.Keys("o");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  // The same entries; the copy has every entry's meanings in the list's order.
  std::string copy = folder.Read("KOPIE.VOK");
  EXPECT_EQ(copy.size(), folder.Read("LATEIN.VOK").size());
  EXPECT_EQ(copy.substr(0, 29), "Lexomat by Quendril\r\nLatein\r\n");

  // F4: merging the copy changes nothing but the current file's name.
  session.Keys("F4");
  PickFile(session, 1);  // ENGLISCH, KOPIE, LATEIN
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : KOPIE.VOK")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 27 ")) << session.Screen();

  // F1: the copy goes after the question.
  session.Keys("F1");
  PickFile(session, 1);
  ASSERT_TRUE(session.WaitFor("wirklich löschen ? (J/N)")) << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  EXPECT_EQ(folder.Read("KOPIE.VOK"), "");
  EXPECT_NE(folder.Read("LATEIN.VOK"), "");

  testing::Leave(session);
}

}  // namespace
}  // namespace lexomat
