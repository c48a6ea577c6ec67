// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "pc/code_page.h"
#include "pc/utf8.h"
#include "screen/drawing.h"
#include "support/program.h"

namespace lexomat {
namespace {

using testing::Program;
using testing::TestPc;

// What the cells show under the PC's code page, readable.
std::string ShownAt(const TestPc& t, int column, int row, int length) {
  std::string shown;
  for (int i = 0; i < length; ++i) {
    AppendUtf8(shown, t.codePage.Glyph(t.screen.CellAt(column + i, row).character));
  }
  return shown;
}

// Whether a cell of the screen shows a letter of the Cyrillic or the Greek alphabet.
bool ShowsCyrillicOrGreek(const TestPc& t) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const char32_t glyph = t.codePage.Glyph(t.screen.CellAt(column, row).character);
      if (glyph >= 0x370 && glyph <= 0x4FF) return true;
    }
  }
  return false;
}

TEST(MainMenu, FramesJoinWhereTheyMeet) {
  Program p;
  EXPECT_FALSE(p.Start());
  auto& t = p.t;
  EXPECT_EQ(t.CharAt(20, 6), "╬");
  EXPECT_EQ(t.CharAt(60, 6), "╬");
  for (int row : {2, 4, 6}) {
    EXPECT_EQ(t.CharAt(80, row), "╣") << row;
    EXPECT_EQ(t.CharAt(1, row), "╠") << row;
  }
  EXPECT_EQ(t.TextAt(30, 6, 21), "╩═══════════════════╩");
  EXPECT_EQ(t.CharAt(60, 2), "╔");
  EXPECT_EQ(t.CharAt(20, 2), "╗");
  EXPECT_EQ(t.CharAt(1, 23), "╠");
  EXPECT_EQ(t.TextAt(31, 2, 19), "H a u p t - M e n u");
}

TEST(MainMenu, TextsStandAtTheirPlacesInTheirColours) {
  Program p;
  p.run.entryCount = 0;
  p.Start();
  auto& t = p.t;
  struct Case {
    int column, row;
    const char* text;
    Colour colour;
  } cases[] = {
      {34, 5, "Vokabeldatei", LightBlue},
      {55, 12, "Wörterbuch", LightBlue},
      {23, 8, "F1", LightRed},
      {27, 8, "löschen", Cyan},
      {42, 9, "F4", LightRed},
      {46, 9, "nachladen", Cyan},
      {7, 15, "STRG F5", LightRed},
      {16, 15, "Vokabeln ändern", Cyan},
      {50, 14, "Deutsch -> Latein", Cyan},
      {50, 15, "Latein -> Deutsch", Cyan},
      {46, 15, "F10", LightRed},
      {6, 21, "ESC", LightRed},
      {10, 21, "Programm beenden", Cyan},
      {58, 21, "STRG F1", LightRed},
      {66, 21, "Hilfe !!", Cyan},
      {26, 7, "Aktuelle Datei : ", LightRed},
      {3, 3, "Speicher:", LightRed},
      {13, 3, "8000000", Magenta},
      {3, 5, "Vokabeln:", LightRed},
      {13, 5, "0 ", Magenta},
      {62, 3, "Zeit :", LightRed},
      {62, 5, "Datum:", LightRed},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    int length = 0;
    for (unsigned char ch : text) length += (ch & 0xC0) != 0x80;
    EXPECT_EQ(t.TextAt(c.column, c.row, length), text) << c.text;
    EXPECT_EQ(t.ColourAt(c.column, c.row), c.colour) << c.text;
  }
  // No file loaded: nothing after "Aktuelle Datei : ".
  EXPECT_EQ(t.TextAt(43, 7, 17), std::string(17, ' '));
}

// Under 866 and 737, which lack the umlauts (866 has Д and О at the bytes of 437's ä and
// Ä), the menu's German words show their base letters in the same columns, up to the
// frame as ever; under 852 the umlauts stay.
TEST(MainMenu, WhereTheCodePageLacksTheUmlautsTheirBaseLettersInTheSameColumns) {
  const std::string toFrame = std::string(7, ' ') + "║";
  const struct {
    int page;
    const char* dictionary;  // the box's label, up to its frame
    const char* change;      // a command, with the blank after it
    std::string footer;      // the footer's end, up to the frame
  } cases[] = {
      {437, "Wörterbuch      ║", "Vokabeln ändern ", "im Hauptmenü" + toFrame},
      {852, "Wörterbuch      ║", "Vokabeln ändern ", "im Hauptmenü" + toFrame},
      {866, "Worterbuch      ║", "Vokabeln andern ", "im Hauptmenu" + toFrame},
      {737, "Worterbuch      ║", "Vokabeln andern ", "im Hauptmenu" + toFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    Program p;
    p.t.codePage = *CodePage::Load(c.page);
    p.Start();
    EXPECT_EQ(ShownAt(p.t, 55, 12, 17), c.dictionary);
    EXPECT_EQ(ShownAt(p.t, 16, 15, 16), c.change);
    EXPECT_EQ(ShownAt(p.t, 61, 24, 20), c.footer);
    EXPECT_EQ(ShownAt(p.t, 27, 8, 8), c.page == 866 || c.page == 737 ? "loschen " : "löschen ");
    EXPECT_FALSE(ShowsCyrillicOrGreek(p.t));
  }
}

TEST(MainMenu, ShowsLanguageFileNameAndCountOfTheRun) {
  Program p;
  p.t.folder.Write("LEXOMAT2.PRE", [] {
    Settings s;
    s.LanguageName = "Englisch";
    return EncodeSettings(s);
  }());
  p.Start();
  EXPECT_EQ(p.t.TextAt(50, 14, 19), "Deutsch -> Englisch");
  EXPECT_EQ(p.t.TextAt(50, 15, 19), "Englisch -> Deutsch");
}

TEST(MainMenu, ClockAndDateRunWhileTheMenuWaits) {
  Program p;
  p.t.timer.SetClock(9, 5, 3);
  p.t.timer.SetDate(1992, 3, 7);
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(69, 3, 8), "09:05:03");
    EXPECT_EQ(p.t.ColourAt(69, 3), Magenta);
    EXPECT_EQ(p.t.TextAt(69, 5, 8), "07.03.92");
  });
  p.t.keyboard.TypeAt(5500, 'x');
  p.t.keyboard.Then([&] { EXPECT_EQ(p.t.TextAt(69, 3, 8), "09:05:08"); });
  p.Start();
}

}  // namespace
}  // namespace lexomat
