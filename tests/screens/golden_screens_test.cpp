// SPDX-License-Identifier: GPL-3.0-or-later
// Each screen of the program, reached through the whole program from start-up, compared
// cell by cell (glyph and attribute) with its golden file in tests/golden.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "app/lexomat.h"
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

}  // namespace
}  // namespace lexomat
