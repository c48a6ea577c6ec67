// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/program.h"

namespace lexomat {
namespace {

using testing::Program;

// A mark written straight into the screen survives exactly when the menu is not redrawn.
void Mark(Program& p) { p.t.screen.PutCell(40, 17, 'Q', 0x0F); }
bool Marked(const Program& p) { return p.t.CharAt(40, 17) == "Q"; }

// Alt+J, Alt+1 and Alt+[ arrive as extended keys without a command: nothing happens.
TEST(MainLoop, OtherLettersAndUnknownExtendedKeysDoNothing) {
  Program p;
  unsigned repaints = 0;
  p.t.keyboard.Then([&] {
    Mark(p);
    repaints = p.t.screen.RepaintRequests();
  });
  p.t.keyboard.Type("xQ1\r");
  for (uint8_t scan : {Scan::Up, uint8_t{133} /* F11 */, uint8_t{36}, uint8_t{120}, uint8_t{26}})
    p.t.keyboard.Press(scan);
  p.t.keyboard.Then([&] {
    EXPECT_TRUE(Marked(p));
    EXPECT_EQ(p.t.screen.RepaintRequests(), repaints);
  });
  p.t.keyboard.Type("P");
  p.t.keyboard.Then([&] {
    EXPECT_FALSE(Marked(p));
    EXPECT_EQ(p.t.screen.RepaintRequests(), repaints + 1) << "P repaints the whole terminal";
  });
  p.Start();
}

// The run's vocabulary, made anew at the start, orders its words by the PC's code page.
TEST(MainLoop, TheVocabularyTakesThePcsCodePage) {
  Program p;
  p.t.codePage = *CodePage::Load(866);
  const CodePage* listPage = nullptr;
  p.t.keyboard.Then([&] { listPage = &p.run.list.Page(); });
  p.t.keyboard.Type("\x1b");
  p.Start();
  EXPECT_EQ(listPage, &p.t.codePage);
}

TEST(MainLoop, PRedrawsTheMenuWithTheFreeMemoryOfNow) {
  Program p;
  p.t.keyboard.Then([&] { p.t.heap.Take(1234); });
  p.t.keyboard.Type("p");
  p.t.keyboard.Then([&] { EXPECT_EQ(p.t.TextAt(13, 3, 7), "7998766"); });
  p.Start();
}

TEST(MainLoop, EscAsksAndNGoesBackToTheMenu) {
  Program p;
  p.t.keyboard.Type("\x1b");
  p.t.keyboard.Then(
      [&] { EXPECT_TRUE(p.t.Shows("Wollen Sie das Programm wirklich verlassen ? (J/N)")); });
  p.t.keyboard.Type("xn");
  p.t.keyboard.Then([&] { EXPECT_TRUE(p.t.Shows("H a u p t - M e n u")); });
  EXPECT_FALSE(p.Start());
}

TEST(MainLoop, EscAndYesEndsWithTheGoodbye) {
  for (const char* yes : {"J", "j", "Y", "y"}) {
    Program p;
    int64_t before = 0;
    p.t.keyboard.Type("\x1b");
    p.t.keyboard.Then([&] { before = p.t.timer.Delayed(); });
    p.t.keyboard.Type(yes);
    ASSERT_TRUE(p.Start()) << yes;
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.t.timer.Delayed() - before, 3000);
    EXPECT_TRUE(p.t.screen.CursorShown());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(p.t.Row(row), std::string(80, ' '));
  }
}

// Shift+F1 and Shift+F5 give the help and the change of words as Ctrl+F1 and Ctrl+F5
// do, for the Linux console, whose keymap sends nothing of its own for the Ctrl keys.
TEST(MainLoop, CtrlOrShiftWithF1ShowsTheHelpAndWithF5ChangesWords) {
  struct Case {
    uint8_t scan;
    const char* shown;
  } cases[] = {
      {Scan::CtrlF1, "Hilfe"},
      {Scan::ShiftF1, "Hilfe"},
      {Scan::CtrlF5, "Achtung! Keine Vokabeln im Speicher"},
      {Scan::ShiftF5, "Achtung! Keine Vokabeln im Speicher"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.scan});
    Program p;
    p.t.folder.Write("LEXOMAT2.HLP", "Hilfe\r\n");
    bool shown = false;
    // The help waits for a key; changing words without words shows its message for a
    // while.
    p.t.timer.WhenDelayed([&](int) { shown = shown || p.t.Shows(c.shown); });
    p.t.keyboard.Press(c.scan);
    p.t.keyboard.Then([&] { shown = shown || p.t.Shows(c.shown); });
    p.t.keyboard.Type("x");
    p.t.keyboard.Then([&] { EXPECT_TRUE(p.t.Shows("H a u p t - M e n u")); });
    p.Start();
    EXPECT_TRUE(shown);
  }
}

}  // namespace
}  // namespace lexomat

namespace lexomat {
namespace {

TEST(MainLoop, TabOpensTheSettingsAndEnterStoresThem) {
  testing::Program p;
  p.t.keyboard.Type("\t");
  p.t.keyboard.Then([&] { EXPECT_TRUE(p.t.Shows("E i n s t e l l u n g e n")); });
  p.t.keyboard.Type("\r");
  p.t.keyboard.Then([&] {
    EXPECT_TRUE(p.t.Shows("H a u p t - M e n u"));
    EXPECT_TRUE(p.t.files.Exists("C:\\LEXOMAT2.PRE"));
  });
  p.Start();
}

}  // namespace
}  // namespace lexomat
