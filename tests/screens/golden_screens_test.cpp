// SPDX-License-Identifier: GPL-3.0-or-later
// Each screen of the program, reached through the whole program from start-up, compared
// cell by cell (glyph and attribute) with its golden file in tests/golden.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/lexomat.h"
#include "pc/code_page.h"
#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "state/run_state.h"
#include "support/golden_screen.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::MatchesGoldenScreen;
using testing::ReadHostFile;
using testing::TestPc;

// The whole program from start-up, like Program, but with the delivered title and help
// on drive C: and no key scripted yet, so that the title can be compared too. The clock
// and the date start from fixed values and run on virtual time only, so that the menu
// shows the same time on every run.
struct WholeProgram {
  WholeProgram() {
    for (const char* name : {"LEXOMAT2.1ST", "LEXOMAT2.HLP"}) Deliver(name);
    t.timer.SetClock(10, 15, 30);
    t.timer.SetDate(1993, 4, 21);
  }
  WholeProgram(const WholeProgram&) = delete;
  WholeProgram& operator=(const WholeProgram&) = delete;

  void Deliver(const std::string& name) {
    t.folder.Write(name, ReadHostFile(std::string(LEXOMAT_DATA_DIR) + "/" + name));
  }
  bool Start() {
    return t.Run([&] { RunLexomat(t.pc, run); });
  }
  void Compare(const std::string& name) {
    ++comparisons;
    EXPECT_TRUE(MatchesGoldenScreen(t.screen, name));
  }

  // Passes the title screen.
  void ToMenu() { t.keyboard.Type(" "); }
  // Passes the title and loads the delivered LATEIN.VOK, the only vocabulary file on C:.
  void ToMenuWithLatein() {
    Deliver("LATEIN.VOK");
    ToMenu();
    t.keyboard.Press(Scan::F3);
    t.keyboard.Press(Scan::End);
    t.keyboard.Type("\r\r");
  }

  TestPc t;
  RunState run{t.heap};
  int comparisons = 0;
};

// Where a screen is compared: when the program waits for the next key, or while it
// pauses to show a message.
enum class Moment { WaitingForKey, Pausing };

struct ScreenCase {
  const char* name;
  std::function<void(WholeProgram&)> reach;
  Moment moment = Moment::WaitingForKey;
};

const ScreenCase kScreens[] = {
    {"title", [](WholeProgram&) {}},
    {"main_menu", [](WholeProgram& p) { p.ToMenuWithLatein(); }},
    {"settings",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Type("\t");
     }},
    {"help_first_page",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::CtrlF1);
     }},
    {"file_dialog",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F3);
     }},
    {"enter_words",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F5);
       p.t.keyboard.Type("villa");
     }},
    {"change_words",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::CtrlF5);
     }},
    {"delete_words",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F7);
     }},
    {"practice_question",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F6);
     }},
    {"practice_result",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F6);
       p.t.keyboard.Type("urbs\r");    // Stadt, answered right
       p.t.keyboard.Type("falsch\r");  // a wrong answer: the right one is shown until a key
       p.t.keyboard.Type(" ");
       p.t.keyboard.Type("\x1b");  // Esc ends the run with its result
     }},
    {"print_setup",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F8);
     }},
    {"dictionary_german_foreign",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F9);
     }},
    {"dictionary_foreign_german",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Press(Scan::F10);
     }},
    {"leave_question",
     [](WholeProgram& p) {
       p.ToMenuWithLatein();
       p.t.keyboard.Type("\x1b");
     }},
    {"message_nothing_to_save",
     [](WholeProgram& p) {
       p.ToMenu();
       p.t.keyboard.Press(Scan::F2);
     },
     Moment::Pausing},
};

// A failing case names its screen.
void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

class GoldenScreens : public ::testing::TestWithParam<ScreenCase> {};

// The script ends on the screen: the program is still running there.
TEST_P(GoldenScreens, MatchesItsGoldenFile) {
  const ScreenCase& screen = GetParam();
  WholeProgram p;
  screen.reach(p);
  if (screen.moment == Moment::WaitingForKey) {
    p.t.keyboard.Then([&] { p.Compare(screen.name); });
  } else {
    // A message stays for seconds; the short pauses of the title's animation and the
    // pauses of no time, which only bring the screen up to date, are no message.
    p.t.timer.WhenDelayed([&](int milliseconds) {
      if (milliseconds >= 1000 && p.comparisons == 0) p.Compare(screen.name);
    });
  }
  EXPECT_FALSE(p.Start()) << "the program ended before reaching the screen";
  EXPECT_EQ(p.comparisons, 1) << "the screen was never compared";
}

std::string ScreenName(const ::testing::TestParamInfo<ScreenCase>& screen) {
  return screen.param.name;
}

INSTANTIATE_TEST_SUITE_P(EachScreen, GoldenScreens, ::testing::ValuesIn(kScreens), ScreenName);

// The cells of each screen of the golden files as the program draws them under the code
// page, reached with the delivered LATEIN.VOK but its letters outside ASCII made plain
// (x), so that every other character on the screen is the program's own.
std::vector<Cell> ScreenUnder(const ScreenCase& screen, const CodePage& page) {
  WholeProgram p;
  p.t.codePage = page;
  screen.reach(p);
  if (std::filesystem::exists(p.t.folder.File("LATEIN.VOK"))) {
    std::string plain = p.t.folder.Read("LATEIN.VOK");
    for (char& c : plain) c = static_cast<unsigned char>(c) < 0x80 ? c : 'x';
    p.t.folder.Write("LATEIN.VOK", plain);
  }
  std::vector<Cell> cells;
  const auto take = [&] {
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      for (int column = 1; column <= TextScreen::kColumns; ++column) {
        cells.push_back(p.t.screen.CellAt(column, row));
      }
    }
  };
  if (screen.moment == Moment::WaitingForKey) {
    p.t.keyboard.Then(take);
  } else {
    p.t.timer.WhenDelayed([&](int milliseconds) {
      if (milliseconds >= 1000 && cells.empty()) take();
    });
  }
  EXPECT_FALSE(p.Start()) << "the program ended before reaching the screen";
  EXPECT_EQ(cells.size(), size_t{TextScreen::kColumns * TextScreen::kRows});
  return cells;
}

// The letters of the program's texts that a code page may lack, as they show there.
const std::map<char32_t, uint8_t> kStandIns = {
    {U'ä', 'a'}, {U'ö', 'o'}, {U'ü', 'u'}, {U'Ä', 'A'}, {U'Ö', 'O'},
    {U'Ü', 'U'}, {U'ß', 's'}, {U'«', '<'}, {U'»', '>'},
};

// Every screen under every code page: the same colours, and in every cell the letter it
// shows under 437, or, where the code page lacks that letter, its base letter in the
// same column (no Cyrillic or Greek letter where German has an umlaut). Where the code
// page holds the German letters at the bytes of 437, the screens are those of 437.
TEST(GoldenScreensUnderACodePage, TheProgramsTextsShowTheirLettersOrTheirBaseLetters) {
  std::map<int, int> baseLetters;  // per code page: the cells that show a base letter
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const std::vector<Cell> pc437 = ScreenUnder(screen, CodePage::Pc437());
    for (int number : {850, 852, 857, 866, 737}) {
      SCOPED_TRACE(number);
      const CodePage page = *CodePage::Load(number);
      const std::vector<Cell> cells = ScreenUnder(screen, page);
      ASSERT_EQ(cells.size(), pc437.size());
      if (number != 866 && number != 737) {
        EXPECT_TRUE(cells == pc437);
      }
      for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i / TextScreen::kColumns + 1) + ", column " +
                     std::to_string(i % TextScreen::kColumns + 1));
        EXPECT_EQ(cells[i].attribute, pc437[i].attribute);
        const char32_t letter = Cp437ToUnicode(pc437[i].character);
        if (page.Glyph(cells[i].character) == letter) continue;
        const auto standIn = kStandIns.find(letter);
        ASSERT_NE(standIn, kStandIns.end()) << "U+" << std::hex << static_cast<int>(letter);
        EXPECT_EQ(page.ByteOf(letter), -1);
        EXPECT_EQ(cells[i].character, standIn->second);
        ++baseLetters[number];
      }
    }
  }
  EXPECT_EQ(baseLetters[850] + baseLetters[852] + baseLetters[857], 0);
  EXPECT_GT(baseLetters[866], 0);
  EXPECT_EQ(baseLetters[737], baseLetters[866]);
}

}  // namespace
}  // namespace lexomat
