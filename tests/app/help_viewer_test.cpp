// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "pc/code_page.h"
#include "pc/utf8.h"
#include "screen/drawing.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::ReadHostFile;
using testing::TempFolder;
using testing::TestPc;

std::string Lines(int n) {
  std::string file;
  for (int i = 1; i <= n; ++i) file += "Zeile " + std::to_string(i) + "\r\n";
  return file;
}

struct Help {
  explicit Help(const std::string& file) {
    t.folder.Write("LEXOMAT2.HLP", file);
    run.startDirectory = "C:\\";
  }
  bool Show() {
    return t.Run([&] { ShowHelp(t.pc, run); });
  }
  bool PromptShown() const { return t.Shows("ESC : Hilfe verlassen"); }
  bool EndShown() const { return t.Shows("Drücken Sie eine Taste"); }
  TestPc t;
  RunState run{t.heap};
};

TEST(HelpViewer, EighteenLinesMakeOnePageWithoutPrompt) {
  Help h(Lines(18));
  h.t.keyboard.Then([&] {
    EXPECT_EQ(h.t.TextAt(9, 4, 7), "Zeile 1");
    EXPECT_EQ(h.t.TextAt(9, 21, 8), "Zeile 18");
    EXPECT_FALSE(h.PromptShown());
    EXPECT_TRUE(h.EndShown());
    EXPECT_EQ(h.t.ColourAt(30, 23), Red);
    EXPECT_TRUE(h.t.Shows("H i l f e   ! !"));
  });
  h.t.keyboard.Type("x");
  EXPECT_TRUE(h.Show());
  EXPECT_FALSE(h.run.inputCancelled);
}

TEST(HelpViewer, TheNineteenthLineOpensASecondPage) {
  Help h(Lines(19));
  h.t.keyboard.Then([&] {
    EXPECT_TRUE(h.PromptShown());
    EXPECT_EQ(h.t.TextAt(13, 23, 21), "ESC : Hilfe verlassen");
    EXPECT_FALSE(h.EndShown());
  });
  h.t.keyboard.Press(Scan::F1);  // any key but Esc goes on, its scan code with it
  h.t.keyboard.Then([&] {
    EXPECT_EQ(h.t.TextAt(9, 4, 8), "Zeile 19");
    EXPECT_EQ(h.t.Row(5), "║" + std::string(78, ' ') + "║");
    EXPECT_TRUE(h.EndShown());
  });
  h.t.keyboard.Type("x");
  EXPECT_TRUE(h.Show());
}

TEST(HelpViewer, EscAtThePromptShowsOneMorePageAndLeaves) {
  Help h(Lines(40));
  h.t.keyboard.Type("\x1b");
  EXPECT_TRUE(h.Show());
  EXPECT_TRUE(h.run.inputCancelled);
  EXPECT_EQ(h.t.TextAt(9, 4, 8), "Zeile 19");
  EXPECT_EQ(h.t.Row(5), "║" + std::string(78, ' ') + "║");
  EXPECT_FALSE(h.EndShown());
  EXPECT_EQ(h.t.keyboard.KeysRead(), 1);
}

// A line longer than any line of a help text ends it: a help file of two gigabytes of
// zeros (sparse) shows its first line cut and the end of the help at once.
TEST(HelpViewer, ALineLongerThanAnyHelpLineEndsTheHelp) {
  Help huge("");
  ASSERT_EQ(truncate(huge.t.folder.File("LEXOMAT2.HLP").c_str(), int64_t{2} << 30), 0);
  huge.t.keyboard.Then([&] { EXPECT_TRUE(huge.EndShown()); });
  huge.t.keyboard.Type("x");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(huge.Show());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

  for (const size_t length : {255, 256}) {
    SCOPED_TRACE(length);
    Help help(std::string(length, 'a') + "\r\nZweite Zeile\r\n");
    help.t.keyboard.Then([&] {
      EXPECT_TRUE(help.EndShown());
      EXPECT_EQ(help.t.Shows("Zweite Zeile"), length == 255);
    });
    help.t.keyboard.Type("x");
    EXPECT_TRUE(help.Show());
  }
}

TEST(HelpViewer, AnEmptyFileShowsAnEmptyPage) {
  Help h("");
  h.t.keyboard.Type("x");
  EXPECT_TRUE(h.Show());
  EXPECT_TRUE(h.EndShown());
}

TEST(HelpViewer, LeadingBlanksChooseTheColour) {
  Help h("Titel\r\n Taste\r\n  Text\r\n");
  h.t.keyboard.Then([&] {
    EXPECT_EQ(h.t.ColourAt(9, 4), LightCyan);
    EXPECT_EQ(h.t.ColourAt(10, 5), LightRed);
    EXPECT_EQ(h.t.ColourAt(11, 6), LightMagenta);
  });
  h.t.keyboard.Type("x");
  h.Show();
}

TEST(HelpViewer, AMissingFileIsReported) {
  Help h("");
  std::remove(h.t.folder.File("LEXOMAT2.HLP").c_str());
  EXPECT_TRUE(h.Show());
  EXPECT_TRUE(h.t.Shows("LEXOMAT2.HLP befindet sich nicht im aktuellen Verzeichnis !"));
  EXPECT_EQ(h.t.timer.Delayed(), 3000);
}

// The delivered help, shown page by page as the viewer shows it: every page opens with
// a heading (a line without leading blanks, in light cyan) on row 4, no line reaches
// the frame, and the pages lead a newcomer in: a sample vocabulary loaded with F3,
// words entered with F5, a list imported on the command line, drive C: as the folder
// named at the start, and the ways of a printout to a printer.
TEST(HelpViewer, TheDeliveredHelpOpensEveryPageWithAHeading) {
  const std::string file = ReadHostFile(std::string(LEXOMAT_DATA_DIR) + "/LEXOMAT2.HLP");
  std::vector<std::string> lines;
  for (size_t start = 0; start < file.size();) {
    const size_t end = file.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_GT(lines.size(), 18u * 5);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 71u) << line;
  for (const char* needed : {"F3", "F5", "LATEIN.VOK", "lexomat2 --import",
                             "Laufwerk C: ist der Ordner, den Sie beim Start",
                             "lexomat2 --printer 'iconv -f CP437 -t UTF-8 | lp'",
                             "lp -o raw LPT1.PRN", "LEXOMAT2_PRINTER"}) {
    EXPECT_NE(file.find(needed), std::string::npos) << needed;
  }

  Help h(file);
  const size_t pages = (lines.size() + 17) / 18;
  for (size_t page = 0; page < pages; ++page) {
    h.t.keyboard.Then([&h, &lines, page, pages] {
      SCOPED_TRACE(page + 1);
      const std::string& heading = lines[page * 18];
      ASSERT_FALSE(heading.empty());
      EXPECT_NE(heading[0], ' ') << heading;
      EXPECT_EQ(h.t.ColourAt(9, 4), LightCyan);
      for (int row = 4; row <= 21; ++row) EXPECT_EQ(h.t.CharAt(80, row), "║") << row;
      EXPECT_EQ(h.EndShown(), page + 1 == pages);
      EXPECT_EQ(h.PromptShown(), page + 1 < pages);
    });
    h.t.keyboard.Type("x");
  }
  EXPECT_TRUE(h.Show());
  EXPECT_FALSE(h.run.inputCancelled);
}

// The help is written in code page 437. Under 866 and 737, which lack the umlauts (866
// has Д and О at the bytes of 437's ä and Ä), its first page shows their base letters
// in the same columns and no Cyrillic or Greek letter; under 852 the umlauts stay, the
// bytes of 437 on the screen.
TEST(HelpViewer, TheDeliveredHelpUnderEveryCodePageShowsGermanLettersOrTheirBase) {
  const std::string file = ReadHostFile(std::string(LEXOMAT_DATA_DIR) + "/LEXOMAT2.HLP");
  const auto firstPage = [&](int number) {
    Help h(file);
    h.t.codePage = *CodePage::Load(number);
    std::vector<Cell> cells;
    std::string shown;  // the rows as the code page shows them
    h.t.keyboard.Then([&] {
      for (int row = 1; row <= TextScreen::kRows; ++row) {
        for (int column = 1; column <= TextScreen::kColumns; ++column) {
          cells.push_back(h.t.screen.CellAt(column, row));
          AppendUtf8(shown, h.t.codePage.Glyph(cells.back().character));
        }
        shown += '\n';
      }
    });
    h.t.keyboard.Type("\x1b");
    EXPECT_TRUE(h.Show());
    return std::pair(cells, shown);
  };
  const auto [cells437, shown437] = firstPage(437);
  EXPECT_NE(shown437.find("Zu jeder Vokabel gehören eine"), std::string::npos);
  EXPECT_NE(shown437.find("Beim Üben (F6)"), std::string::npos);
  EXPECT_TRUE(firstPage(852).first == cells437);

  // The page under 437 with the German letters as their base letters.
  std::string based;
  for (size_t at = 0; at < shown437.size();) {
    const char32_t glyph = *DecodeUtf8At(shown437, at);
    const std::u32string umlauts = U"äöüÄÖÜß", bases = U"aouAOUs";
    const size_t umlaut = umlauts.find(glyph);
    AppendUtf8(based, umlaut == std::u32string::npos ? glyph : bases[umlaut]);
  }
  for (int number : {866, 737}) {
    SCOPED_TRACE(number);
    const std::string shown = firstPage(number).second;
    EXPECT_EQ(shown, based);
    EXPECT_NE(shown.find("Beim Uben (F6) fragt das Programm die Vokabeln in zufalliger"),
              std::string::npos);
    for (size_t at = 0; at < shown.size();) {
      const char32_t glyph = *DecodeUtf8At(shown, at);
      EXPECT_FALSE(glyph >= 0x370 && glyph <= 0x4FF) << "U+" << std::hex << int(glyph);
    }
  }
}

// The delivered files are what data/make-data.sh makes of its texts: a change made to
// a file and not to the script (or the other way round) shows here.
TEST(HelpViewer, TheDeliveredFilesAreWhatTheirScriptMakes) {
  TempFolder made;
  const std::string script = std::string(LEXOMAT_DATA_DIR) + "/make-data.sh";
  ASSERT_EQ(std::system(
                ("cp '" + script + "' '" + made.Path() + "' && '" + made.Path() + "/make-data.sh'")
                    .c_str()),
            0);
  for (const char* name : {"LEXOMAT2.HLP", "LEXOMAT2.1ST", "LATEIN.VOK", "ENGLISCH.VOK"}) {
    EXPECT_TRUE(made.Read(name) == ReadHostFile(std::string(LEXOMAT_DATA_DIR) + "/" + name))
        << name << " is not what data/make-data.sh makes";
  }
}

}  // namespace
}  // namespace lexomat
