// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::kLastTitleRow;
using testing::PractiseOneDirection;
using testing::TempFolder;
using testing::TmuxSession;

TEST(PracticeJourney, BothDirectionsThenTheWrongWordsAreInFalscheVok) {
  TempFolder folder;
  Deliver(folder);
  folder.Write("PRAXIS.VOK",
               "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\n"
               "amo\r\n\r\nlieben\r\n\r\n"
               "domus\r\n\r\nHaus\r\n\r\n"
               "rex\r\n\r\nK\x94nig\r\n\r\n");
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();

  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("Wählen Sie die Datei")) << session.Screen();
  session.Keys("Down Down Enter Enter");  // ENGLISCH, LATEIN, PRAXIS
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : PRAXIS.VOK")) << session.Screen();

  session.Keys("F6");
  std::vector<std::string> wrong =
      PractiseOneDirection(session, {{"lieben", "amo"}, {"Haus", "domus"}, {"König", "rex"}});
  std::vector<std::string> wrongBack =
      PractiseOneDirection(session, {{"amo", "lieben"}, {"domus", "haus"}, {"rex", "könig"}});
  ASSERT_EQ(wrong.size(), 1u);
  ASSERT_EQ(wrongBack.size(), 1u);
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();

  // The second run's wrong answer is what Falsche.vok holds.
  std::map<std::string, std::string> wordOf = {{"amo", "amo"}, {"domus", "domus"}, {"rex", "rex"}};
  std::string falsche = folder.Read("FALSCHE.VOK");
  ASSERT_NE(falsche, "");
  EXPECT_EQ(falsche.substr(0, 29), "Lexomat by Quendril\r\nLatein\r\n");
  EXPECT_NE(falsche.find("\r\n" + wordOf.at(wrongBack[0]) + "\r\n"), std::string::npos) << falsche;

  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("Wählen Sie die Datei")) << session.Screen();
  session.Keys("Down Enter Enter");  // ENGLISCH, FALSCHE, LATEIN, PRAXIS
  ASSERT_TRUE(session.WaitFor("Achtung ! Im Speicher befindliche Vokabeln")) << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : FALSCHE.VOK")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 1 ")) << session.Screen();

  testing::Leave(session);
}

}  // namespace
}  // namespace lexomat
