// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "screen/drawing.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

// Drives the settings dialogue with scripted keys on a simulated PC and checks its screen, the
// run's settings and the record in LEXOMAT2.PRE. A test first writes a record if it needs one,
// then queues key presses with checks between them, and calls Edit last, which works through that
// queue. A check queued with Then sees the screen and settings as the keys before it left them.
// Expectations after Edit see the final state, so a queue has to end with a key that leaves the
// dialogue, Enter to store or Esc.
struct SettingsScreen {
  SettingsScreen() { run.startDirectory = "C:\\"; }
  void Store(const Settings& s) { t.folder.Write("LEXOMAT2.PRE", EncodeSettings(s)); }
  bool Edit() {
    return t.Run([&] { EditSettings(t.pc, run); });
  }
  std::string DirectionLine() const { return t.TextAt(22, 5, 40); }
  // Has to stay declared before run: members are initialised in order of declaration, and run is
  // built from t.heap.
  TestPc t;
  RunState run{t.heap};
};

// With no record written beforehand, Enter alone has to create one equal to default Settings. Tab
// is the main menu's key for this screen and is not typed here, because Edit opens the screen
// directly.
TEST(SettingsScreen, TabAndEnterStoreTheStartingValues) {
  SettingsScreen s;
  s.t.keyboard.Then([&] {
    EXPECT_TRUE(s.t.Shows("E i n s t e l l u n g e n"));
    EXPECT_EQ(s.t.TextAt(22, 5, 36), "Vokabelabfrage :  Deutsch «-» Latein");
    // Column 48 holds the « of the arrow: the line starts at column 22 and 26 characters stand
    // before it.
    EXPECT_EQ(s.t.ColourAt(48, 5), LightCyan);
    EXPECT_EQ(s.t.TextAt(27, 7, 27), "Nur eine Bedeutung abfragen");
    EXPECT_EQ(s.t.TextAt(9, 18, 22), "Latein-Deutsch Abfrage");
    EXPECT_EQ(s.t.TextAt(9, 20, 27), "Alle Bedeutungen abfragen  ");
    EXPECT_EQ(s.t.TextAt(24, 11, 3), "AUS");
    EXPECT_EQ(s.t.TextAt(63, 18, 3), "AN ");
    EXPECT_EQ(s.t.TextAt(56, 10, 6), "Latein");
    EXPECT_EQ(s.t.CharAt(40, 14), "╠");
    EXPECT_EQ(s.t.CharAt(67, 14), "╩");
  });
  s.t.keyboard.Type("\r");
  ASSERT_TRUE(s.Edit());
  EXPECT_EQ(s.t.folder.Read("LEXOMAT2.PRE"), EncodeSettings(Settings{}));
}

// F1 acts on foreign to German, F2 on German to foreign. From both on, either key switches its
// direction off; a key that would switch off the last one changes nothing. A record with both off
// stays as it is under either key.
TEST(SettingsScreen, OneDirectionStaysOn) {
  struct Case {
    bool germanToForeign, foreignToGerman;
    uint8_t key;
    bool expectGermanToForeign, expectForeignToGerman;
  } cases[] = {
      {true, true, Scan::F1, true, false},    {true, true, Scan::F2, false, true},
      {true, false, Scan::F2, true, false},   {false, true, Scan::F1, false, true},
      {false, false, Scan::F1, false, false}, {false, false, Scan::F2, false, false},
  };
  for (const Case& c : cases) {
    SettingsScreen s;
    Settings stored;
    stored.GermanToForeign = c.germanToForeign;
    stored.ForeignToGerman = c.foreignToGerman;
    s.Store(stored);
    s.t.keyboard.Press(c.key);
    s.t.keyboard.Type("\r");
    s.Edit();
    EXPECT_EQ(s.run.settings.GermanToForeign, c.expectGermanToForeign);
    EXPECT_EQ(s.run.settings.ForeignToGerman, c.expectForeignToGerman);
  }
}

// Row 7 names the mode in force and row 20 the other one, which F3 would bring. The shorter text
// is padded with blanks to the 27 characters of the longer, so nothing of the longer one remains.
TEST(SettingsScreen, MeaningModeOnlyWithForeignToGerman) {
  SettingsScreen s;
  s.t.keyboard.Press(Scan::F3);
  s.t.keyboard.Then([&] {
    EXPECT_TRUE(s.run.settings.AskAllMeanings);
    EXPECT_EQ(s.t.TextAt(27, 7, 27), " Alle Bedeutungen abfragen ");
    EXPECT_EQ(s.t.TextAt(9, 20, 27), "Nur eine Bedeutung abfragen");
  });
  s.t.keyboard.Press(Scan::F1);  // Latin to German off
  // Without foreign to German the « becomes a blank, which keeps the line's width, and both
  // meaning texts disappear.
  s.t.keyboard.Then([&] {
    EXPECT_EQ(s.t.TextAt(22, 5, 36), "Vokabelabfrage :  Deutsch  -» Latein");
    EXPECT_EQ(s.t.Row(7), "║" + std::string(78, ' ') + "║");
    EXPECT_EQ(s.t.TextAt(5, 20, 30), std::string(30, ' '));
  });
  // This second F3 has to be ignored while the direction is off; if it still switched the mode,
  // AskAllMeanings would end up false.
  s.t.keyboard.Press(Scan::F3);
  s.t.keyboard.Type("\r");
  s.Edit();
  EXPECT_TRUE(s.run.settings.AskAllMeanings);
}

TEST(SettingsScreen, EscInTheFirstCaptionLeavesTheExtendedQueryOff) {
  SettingsScreen s;
  Settings stored;
  stored.ExtraCaptions = {"Genitiv", "Genus", ""};
  s.Store(stored);
  s.t.keyboard.Press(Scan::F4);
  // Esc ends the caption entry and not the dialogue; the Enter after it closes the screen. The two
  // stored captions are lost as well, not just the one being edited.
  s.t.keyboard.Type("\x1b\r");
  s.Edit();
  EXPECT_FALSE(s.run.settings.ExtendedQuery);
  EXPECT_EQ(s.run.settings.ExtraCaptions, (std::array<Text, 3>{"", "", ""}));
  EXPECT_EQ(s.t.TextAt(24, 11, 3), "AUS");
}

TEST(SettingsScreen, AnEmptyCaptionEmptiesTheOnesAfterItWithoutAsking) {
  SettingsScreen s;
  Settings stored;
  stored.ExtraCaptions = {"Genitiv", "", "Genus"};
  s.Store(stored);
  s.t.keyboard.Press(Scan::F4);
  s.t.keyboard.Type("\r");  // caption 1 kept
  s.t.keyboard.Then([&] { EXPECT_EQ(s.t.TextAt(5, 14, 3), "2. "); });
  s.t.keyboard.Type("\r");  // caption 2 left empty: caption 3 is not asked
  s.t.keyboard.Then([&] {
    EXPECT_EQ(s.t.TextAt(24, 11, 3), "AN ");
    EXPECT_EQ(s.t.TextAt(5, 13, 10), "1. Genitiv");
    EXPECT_EQ(s.t.TextAt(5, 15, 10), std::string(10, ' '));
  });
  // This third Enter closes the dialogue. If caption 3 were asked, it would take this key and none
  // would be left to leave with.
  s.t.keyboard.Type("\r");
  ASSERT_TRUE(s.Edit());
  EXPECT_TRUE(s.run.settings.ExtendedQuery);
  EXPECT_EQ(s.run.settings.ExtraCaptions, (std::array<Text, 3>{"Genitiv", "", ""}));
}

TEST(SettingsScreen, EscInTheLanguageNameEmptiesIt) {
  SettingsScreen s;
  s.t.keyboard.Press(Scan::F5);
  s.t.keyboard.Type("\x1b");
  s.t.keyboard.Then([&] {
    EXPECT_EQ(s.t.TextAt(25, 5, 33), "Vokabelabfrage :  Deutsch «-»    ");
    // The new label is 16 characters long; the 17th has to be blank, where the longer
    // "Latein-Deutsch Abfrage" had its b.
    EXPECT_EQ(s.t.TextAt(9, 18, 17), "-Deutsch Abfrage ");
  });
  s.t.keyboard.Type("\r");
  s.Edit();
  EXPECT_EQ(s.run.settings.LanguageName, "");
}

// Esc empties the language name or the path; the field then shows the empty value
// instead of the text it was left with, and its box stays whole.
TEST(SettingsScreen, AFieldLeftWithEscShowsItsEmptyValue) {
  // Both rows are 80 columns wide. The language row has blanks from column 55 to 77, the path row
  // from 41 to 77, and the box's right edge stands at 78 in each.
  std::string languageRow = "║ ╔";
  for (int i = 0; i < 24; ++i) languageRow += "═";
  languageRow += "╗" + std::string(11, ' ') + "║ Fremdsprache:" + std::string(23, ' ') + "║ ║";
  const std::string pathRow = "║" + std::string(38, ' ') + "║" + std::string(37, ' ') + "║ ║";
  struct Case {
    uint8_t key;
    int row;
    std::string shown;
  } cases[] = {{Scan::F5, 10, languageRow}, {Scan::F6, 15, pathRow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    SettingsScreen s;
    Settings record;
    record.VocabularyPath = "C:\\";
    s.Store(record);
    s.t.keyboard.Press(c.key);
    s.t.keyboard.Type("\x1b");
    s.t.keyboard.Then([&] { EXPECT_EQ(s.t.Row(c.row), c.shown); });
    s.t.keyboard.Type("\r");
    ASSERT_TRUE(s.Edit());
    EXPECT_EQ(c.key == Scan::F5 ? s.run.settings.LanguageName : s.run.settings.VocabularyPath, "");
  }
}

// The direction text starts at column 25 less half the name's length, rounded down: 25 for an
// empty name, 22 for Latein (6 letters), 20 for Französisch (11).
TEST(SettingsScreen, TheDirectionBoxFollowsTheLanguageName) {
  SettingsScreen s;
  s.t.keyboard.Press(Scan::F5);
  // After this Ctrl+Y the typed text becomes the whole name, with nothing left of the starting
  // value Latein.
  s.t.keyboard.Type("\x19");
  s.t.keyboard.TypeText("Französisch\r");
  s.t.keyboard.Then([&] {
    // h = 11 div 2 = 5: the box spans columns 14 to 66.
    EXPECT_EQ(s.t.CharAt(14, 4), "╔");
    EXPECT_EQ(s.t.CharAt(66, 6), "╝");
    EXPECT_EQ(s.t.TextAt(20, 5, 41), "Vokabelabfrage :  Deutsch «-» Französisch");
    EXPECT_EQ(s.t.TextAt(9, 19, 27), "Deutsch-Französisch Abfrage");
  });
  s.t.keyboard.Type("\r");
  s.Edit();
  // The name is kept in code page 437, where ö is one byte, so its length is 11. In UTF-8 it would
  // be 12, and half of that would be 6 instead of 5.
  EXPECT_EQ(s.run.settings.LanguageName, Cp437("Französisch"));
}

TEST(SettingsScreen, AnExistingPathIsStoredInUpperCaseAndBecomesCurrent) {
  SettingsScreen s;
  mkdir(s.t.folder.File("VOKABELN").c_str(), 0755);
  s.t.keyboard.Press(Scan::F6);
  // The first Enter ends the path field, the second stores the settings.
  s.t.keyboard.Type("c:\\vokabeln\r\r");
  s.Edit();
  EXPECT_EQ(s.run.settings.VocabularyPath, "C:\\VOKABELN");
  EXPECT_EQ(s.t.files.CurrentDirectory(), "C:\\VOKABELN");
  // No delay means that no message was shown; a missing path costs a delay of 2000, as the next
  // test checks.
  EXPECT_EQ(s.t.timer.Delayed(), 0);
}

TEST(SettingsScreen, AMissingPathIsAnsweredWithTheCurrentDirectory) {
  SettingsScreen s;
  s.t.keyboard.Press(Scan::F6);
  s.t.keyboard.Type("c:\\gibtsnicht\r");
  s.t.keyboard.Then([&] { EXPECT_EQ(s.t.TextAt(42, 15, 36), "C:\\" + std::string(33, ' ')); });
  s.t.keyboard.Type("\r");
  s.Edit();
  EXPECT_EQ(s.t.timer.Delayed(), 2000);
  EXPECT_EQ(s.run.settings.VocabularyPath, "C:\\");
}

// A path may have 80 characters; its box shows what fits up to column 77, whether the
// path was stored or is the current directory that replaces a missing one.
TEST(SettingsScreen, ALongPathIsShownCutToItsBox) {
  const std::string deep = "C:\\VOKABELN\\LATEIN\\KAPITEL1\\LEKTION1\\TEIL2";  // 42 characters
  const std::string blank(38, ' ');
  std::string bottom = "║" + blank + "╚";
  for (int i = 0; i < 37; ++i) bottom += "═";
  bottom += "╝ ║";
  // The path has columns 42 to 77, 36 characters, so deep is shown up to LEKTION1. Uncut, its 42
  // characters would reach past column 80; hence the checks of the frame's attributes and of the
  // row below.
  auto shows = [&](const SettingsScreen& s, const std::string& path) {
    EXPECT_EQ(s.t.Row(15), "║" + blank + "║ " + path.substr(0, 36) + "║ ║");
    EXPECT_EQ(s.t.AttributeAt(78, 15), kFrameAttribute);
    EXPECT_EQ(s.t.AttributeAt(80, 15), kFrameAttribute);
    EXPECT_EQ(s.t.Row(16), bottom);
  };

  SettingsScreen stored;
  Settings record;
  // 3 + 77 makes the full 80 characters.
  record.VocabularyPath = "C:\\" + std::string(77, 'P');
  stored.Store(record);
  stored.t.keyboard.Then([&] { shows(stored, record.VocabularyPath); });
  stored.t.keyboard.Type("\r");
  ASSERT_TRUE(stored.Edit());

  SettingsScreen missing;
  // mkdir creates one level at a time, so each parent has to come before its child.
  mkdir(missing.t.folder.File("VOKABELN").c_str(), 0755);
  mkdir(missing.t.folder.File("VOKABELN/LATEIN").c_str(), 0755);
  mkdir(missing.t.folder.File("VOKABELN/LATEIN/KAPITEL1").c_str(), 0755);
  mkdir(missing.t.folder.File("VOKABELN/LATEIN/KAPITEL1/LEKTION1").c_str(), 0755);
  mkdir(missing.t.folder.File("VOKABELN/LATEIN/KAPITEL1/LEKTION1/TEIL2").c_str(), 0755);
  ASSERT_TRUE(missing.t.files.ChangeDirectory(deep));
  missing.t.keyboard.Press(Scan::F6);
  missing.t.keyboard.Type("c:\\gibtsnicht\r");
  missing.t.keyboard.Then([&] { shows(missing, deep); });
  missing.t.keyboard.Type("\r");
  ASSERT_TRUE(missing.Edit());
  EXPECT_EQ(missing.run.settings.VocabularyPath, deep);
}

// Esc takes the settings back from the record, which undoes F1. With no record there is nothing to
// go back to: the change stays in the run's settings, and Esc writes no file.
TEST(SettingsScreen, EscRestoresTheStoredRecordOrKeepsTheChangesWithoutOne) {
  SettingsScreen stored;
  Settings record;
  record.LanguageName = "Englisch";
  stored.Store(record);
  stored.t.keyboard.Press(Scan::F1);
  stored.t.keyboard.Type("\x1b");
  stored.Edit();
  EXPECT_TRUE(stored.run.settings.ForeignToGerman);
  EXPECT_EQ(stored.run.settings.LanguageName, "Englisch");

  SettingsScreen none;
  none.t.keyboard.Press(Scan::F1);
  none.t.keyboard.Type("\x1b");
  none.Edit();
  EXPECT_FALSE(none.run.settings.ForeignToGerman);
  EXPECT_FALSE(none.t.files.Exists("C:\\LEXOMAT2.PRE"));
}

}  // namespace
}  // namespace lexomat
