// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "terminal/delivered_files.h"
#include "terminal/journey_steps.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::EnterWord;
using testing::kLastTitleRow;
using testing::Leave;
using testing::OpenSettings;
using testing::PractiseOneDirection;
using testing::TempFolder;
using testing::TmuxSession;

// Keys in the word list are read one at a time: each waits for what the list shows.
void ListKey(TmuxSession& session, const std::string& key, const std::string& thenShown) {
  session.Keys(key);
  ASSERT_TRUE(session.WaitFor(thenShown)) << session.Screen();
}

// The typical run of the program and back: settings, entering, saving, leaving,
// starting again, loading, practising both directions, the wrong answers practised,
// merging, both dictionaries, printing, changing, deleting a word and a file.
TEST(FullJourney, TheTypicalRunAndBack) {
  TempFolder folder;
  Deliver(folder);
  mkdir(folder.File("VOK").c_str(), 0755);
  {
    TmuxSession session(LEXOMAT_BINARY, folder.Path());
    ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();

    // Settings: the extended query with two captions, and the vocabulary path.
    OpenSettings(session);
    session.Keys("F4");
    ASSERT_TRUE(session.WaitForCursorAt(8, 13)) << session.Screen();
    session.Text("Genitiv");
    session.Keys("Enter");
    ASSERT_TRUE(session.WaitForCursorAt(8, 14)) << session.Screen();
    session.Text("Genus");
    session.Keys("Enter");
    ASSERT_TRUE(session.WaitForCursorAt(8, 15)) << session.Screen();
    session.Keys("Enter");
    ASSERT_TRUE(session.WaitFor("Erweiterte Abfrage AN")) << session.Screen();
    session.Keys("F6");
    ASSERT_TRUE(session.WaitForCursorAt(42, 15)) << session.Screen();
    session.Text("c:\\vok");
    session.Keys("Enter");
    ASSERT_TRUE(session.WaitFor("C:\\VOK ")) << session.Screen();
    session.Keys("Enter");
    ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
    EXPECT_EQ(folder.Read("LEXOMAT2.PRE").size(), 192u);

    // Two words with their extra fields.
    session.Keys("F5");
    EnterWord(session, "rosa", {{"Genitiv", "rosae"}, {"Genus", "f"}}, {"Rose"});
    EnterWord(session, "servus", {{"Genitiv", "servi"}, {"Genus", "m"}}, {"Sklave", "Diener"});
    testing::Answer(session, testing::kWordPrompt, testing::kWordField, "");
    ASSERT_TRUE(session.WaitFor("Vokabeln: 2 ")) << session.Screen();

    // Saved in the vocabulary path under a typed name.
    session.Keys("F2");
    ASSERT_TRUE(session.WaitFor("C:\\VOK")) << session.Screen();
    session.Keys("e");
    ASSERT_TRUE(session.WaitForCursorAt(36, 8)) << session.Screen();
    session.Text("rosen");
    session.Keys("Enter");
    ASSERT_TRUE(session.WaitFor("C:\\VOK\\rosen")) << session.Screen();
    session.Keys("o");
    ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
    EXPECT_EQ(folder.Read("VOK/ROSEN.VOK"),
              "Lexomat by Quendril\r\nLatein\r\nGenitiv\r\nGenus\r\n\r\n"
              "rosa\r\nrosae\r\nf\r\n\r\nRose\r\n\r\n"
              "servus\r\nservi\r\nm\r\n\r\nDiener\r\nSklave\r\n\r\n");
    Leave(session);
  }

  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 0 ")) << session.Screen();

  // Loaded again from the vocabulary path: "\", "..", then ROSEN.VOK.
  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("ROSEN   .VOK")) << session.Screen();
  session.Keys("Down Down Enter Enter");
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : ROSEN.VOK")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 2 ")) << session.Screen();

  // Practice without the extra fields, both directions, a wrong answer in each.
  session.Keys("Tab");
  ASSERT_TRUE(session.WaitFor("Erweiterte Abfrage AN")) << session.Screen();
  session.Keys("F4");
  ASSERT_TRUE(session.WaitFor("Erweiterte Abfrage AUS")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  session.Keys("F6");
  auto wrong =
      PractiseOneDirection(session, {{"Rose", "rosa"}, {"Sklave", "servus"}, {"Diener", "servus"}});
  auto wrongBack = PractiseOneDirection(session, {{"rosa", "rose"}, {"servus", "diener"}});
  ASSERT_EQ(wrong.size(), 1u);
  ASSERT_EQ(wrongBack.size(), 1u);
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  std::string falsche = folder.Read("VOK/FALSCHE.VOK");
  EXPECT_NE(falsche.find("\r\n" + wrongBack[0] + "\r\n"), std::string::npos) << falsche;

  // The wrong answers loaded and practised, all right this time.
  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("FALSCHE .VOK")) << session.Screen();
  session.Keys("Down Down Enter Enter");
  ASSERT_TRUE(session.WaitFor("(J/N)")) << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : FALSCHE.VOK")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 1 ")) << session.Screen();
  session.Keys("F6");
  PractiseOneDirection(session, {{"Rose", "rosa"}, {"Sklave", "servus"}, {"Diener", "servus"}},
                       false);
  PractiseOneDirection(session, {{"rosa", "Rose"}, {"servus", "Sklave"}}, false);
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  EXPECT_EQ(folder.Read("VOK/FALSCHE.VOK"), falsche);  // no wrong answer: the file stays

  // ROSEN.VOK again, with the delivered Latin words merged from the root.
  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("ROSEN   .VOK")) << session.Screen();
  session.Keys("Down Down Down Enter Enter");
  ASSERT_TRUE(session.WaitFor("(J/N)")) << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : ROSEN.VOK")) << session.Screen();
  session.Keys("F4");
  ASSERT_TRUE(session.WaitFor("ROSEN   .VOK")) << session.Screen();
  session.Keys("Enter");  // "\": the root
  ASSERT_TRUE(session.WaitFor("LATEIN  .VOK")) << session.Screen();
  session.Keys("Down Down Enter Enter");  // VOK, ENGLISCH.VOK, LATEIN.VOK
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : LATEIN.VOK")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 29 ")) << session.Screen();

  // Both dictionaries.
  session.Keys("F9");
  ASSERT_TRUE(session.WaitFor("W ö r t e r b u c h   D e u t s c h - L a t e i n"))
      << session.Screen();
  EXPECT_TRUE(session.WaitFor("Bauer")) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  session.Keys("F10");
  ASSERT_TRUE(session.WaitFor("W ö r t e r b u c h   L a t e i n - D e u t s c h"))
      << session.Screen();
  EXPECT_TRUE(session.WaitFor("agricola")) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();

  // Printed on sheets of 20 lines.
  EXPECT_GE(testing::PrintOnSheets(session, folder, "20"), 1u);
  std::string printed = folder.Read("LPT1.PRN");
  EXPECT_NE(printed.find("rosa, rosae, f  -  Rose\r\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.substr(printed.size() - 3), "\f\r\n");

  // rosa becomes rosam; "r" jumps to rex, the first word with R, and Down to rosa.
  session.Keys("C-F5");
  ASSERT_TRUE(session.WaitFor("Suchen Sie die Vokabel aus")) << session.Screen();
  ListKey(session, "r", "║ König");
  ListKey(session, "Down", "║ Rose");
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitForCursorAt(27 + 4, 5)) << session.Screen();
  session.Text("m");
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Ändern Sie die Bedeutung.")) << session.Screen();
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Suchen Sie die Vokabel aus")) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("Vokabeln: 29 ")) << session.Screen();

  session.Keys("F7");
  ASSERT_TRUE(session.WaitFor("Alle Vokabeln löschen")) << session.Screen();
  ListKey(session, "r", "║ König");
  // The list itself shows "║ rosam" all along: the card shows that Down was taken (the
  // list throws away keys typed before it is ready for the next one).
  ListKey(session, "Down", "║ rosam, rosae");
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Wollen Sie diese Vokabel wirklich löschen ? (J/N)"))
      << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("Vokabeln: 28 ")) << session.Screen();

  // ROSEN.VOK deleted: "", "..", FALSCHE.VOK, ROSEN.VOK.
  session.Keys("F1");
  ASSERT_TRUE(session.WaitFor("ROSEN   .VOK")) << session.Screen();
  session.Keys("Down Down Down Enter Enter");
  ASSERT_TRUE(session.WaitFor("wirklich löschen ? (J/N)")) << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  EXPECT_EQ(folder.Read("VOK/ROSEN.VOK"), "");
  EXPECT_NE(folder.Read("VOK/FALSCHE.VOK"), "");

  Leave(session);
}

}  // namespace
}  // namespace lexomat
