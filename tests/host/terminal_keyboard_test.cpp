// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's byte pump on scripted terminal bytes: which key codes come out of
// bytes that arrive together, apart, or not at all, and how long each wait may last.
#include "host/terminal_keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc/code_page.h"
#include "testing/recording_terminal.h"
#include "testing/test_machine.h"

namespace lexomat {
namespace {

// The keyboard on a Terminal on the recording display, showing an empty screen.
struct Rig {
  explicit Rig(TerminalKeys keys = {}, const CodePage& page = CodePage::Pc437())
      : terminal(display, input, page), keyboard(terminal, keys, page) {
    terminal.Show(screen);
  }
  RecordingDisplay display;
  ScriptedInput input{display};
  TextScreen screen;
  Terminal terminal;
  TerminalKeyboard keyboard;

  // The keys read until the program would wait without end.
  std::vector<uint8_t> Keys() {
    std::vector<uint8_t> keys;
    try {
      for (;;) keys.push_back(keyboard.ReadKey());
    } catch (const ScriptEnded&) {
    }
    return keys;
  }
};

// A step of the script: bytes that arrive together, or a wait that ends with none.
const std::string kSilence = "(silence)";

void Script(ScriptedInput& input, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    if (step == kSilence) {
      input.Silence();
    } else {
      input.Bytes(step);
    }
  }
}

TEST(TerminalKeyboardPump, BytesBecomeThePcsKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::vector<uint8_t> keys;
    TerminalKeys terminal;
  };
  const Case cases[] = {
      {"a letter", {"a"}, {'a'}, {}},
      {"letters in one read", {"ab"}, {'a', 'b'}, {}},
      {"letters in two reads", {"a", "b"}, {'a', 'b'}, {}},
      {"a sequence in one read", {"\x1b[A"}, {0, 72}, {}},
      {"a sequence and a letter in one read", {"\x1b[Ab"}, {0, 72, 'b'}, {}},
      {"a sequence split, its rest at once", {"\x1b[", "A"}, {0, 72}, {}},
      {"a sequence split, its rest within the wait", {"\x1b[", kSilence, "A"}, {0, 72}, {}},
      {"a sequence split in three", {"\x1b", kSilence, "[1", "1~"}, {0, 59}, {}},
      {"Esc alone, after the wait", {"\x1b", kSilence, kSilence}, {27}, {}},
      {"Esc alone, then a letter later", {"\x1b", kSilence, kSilence, "q"}, {27, 'q'}, {}},
      {"Esc and [ alone: Alt+[", {"\x1b[", kSilence, kSilence}, {0, 26}, {}},
      {"Esc and a letter: Alt+X", {"\x1bx"}, {0, 45}, {}},
      {"Esc and a letter within the wait: Alt+X", {"\x1b", kSilence, "x"}, {0, 45}, {}},
      {"a typed UTF-8 letter", {"\xc3\xa4"}, {0x84}, {}},
      {"a UTF-8 letter split", {"\xc3", kSilence, "\xa4"}, {0x84}, {}},
      {"a lead byte alone: Alt+C, from a terminal in eight-bit meta mode",
       {"\xc3", kSilence, kSilence, "b"},
       {0, 46, 'b'},
       {}},
      {"a letter and a combining mark", {"a\xcc\x88"}, {0x84}, {}},
      {"Ctrl+L is no key", {"x\x0cy"}, {'x', 'y'}, {}},
      {"Backspace sends 127", {"\x7f\x08"}, {8, 127}, {}},
      {"Backspace sends ^H", {"\x7f\x08"}, {127, 8}, {8, false, kDefaultEscapeDelay}},
      {"F13 elsewhere", {"\x1b[25~"}, {}, {}},
      {"Shift+F3 on the Linux console", {"\x1b[25~"}, {0, 86}, {127, true, kDefaultEscapeDelay}},
      {"a long burst", {std::string(4100, 'z')}, std::vector<uint8_t>(4100, 'z'), {}},
  };
  for (const Case& c : cases) {
    Rig rig(c.terminal);
    Script(rig.input, c.steps);
    EXPECT_EQ(rig.Keys(), c.keys) << c.what;
    EXPECT_EQ(rig.input.Unread(), 0u) << c.what;
  }
}

// The characters typed are the bytes of the PC's code page; what the page lacks is
// dropped, and the keys around it come through.
TEST(TerminalKeyboardPump, TypedCharactersAreTheCodePagesBytes) {
  struct Case {
    int page;
    std::vector<std::string> steps;
    std::vector<uint8_t> keys;
  };
  const Case cases[] = {
      {852, {"\xc5\xbc"}, {0xBE}},                  // ż
      {852, {"\xc5\x82"}, {0x88}},                  // ł
      {852, {"\xc5", kSilence, "\x82"}, {0x88}},    // ł split
      {852, {"z\xcc\x87\xc3\xb1"}, {0xBE}},         // z and a dot above, ñ
      {866, {"\xd0\x94"}, {0x84}},                  // Д
      {866, {"\xc3\xa4\xd0\x9e!"}, {0x8E, '!'}},    // ä, О, !
      {437, {"\xc3\xa4\xd0\x94\xc5\xbc"}, {0x84}},  // ä, Д, ż
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::optional<CodePage> page = CodePage::Load(c.page);
    ASSERT_TRUE(page);
    Rig rig({}, *page);
    Script(rig.input, c.steps);
    EXPECT_EQ(rig.Keys(), c.keys);
    EXPECT_EQ(rig.input.Unread(), 0u);
  }
}

// The first byte is waited for as long as the program waits; the bytes after it are
// taken as they are there; the rest of a sequence is waited for as long as ESCDELAY
// says.
TEST(TerminalKeyboardPump, WaitsAsLongAsEachStepMay) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::vector<int> waits;
  };
  const Case cases[] = {
      {"a letter", {"a"}, {-1, 0, -1}},
      {"a sequence at once", {"\x1b[A"}, {-1, 0, -1}},
      {"a sequence split", {"\x1b[", kSilence, "A"}, {-1, 0, 300, -1}},
      {"a sequence split in three", {"\x1b", kSilence, "[1", "1~"}, {-1, 0, 300, 300, -1}},
      {"Esc alone", {"\x1b", kSilence, kSilence}, {-1, 0, 300, -1}},
  };
  for (const Case& c : cases) {
    Rig rig(TerminalKeys{127, false, 300});
    Script(rig.input, c.steps);
    rig.Keys();
    EXPECT_EQ(rig.input.waits, c.waits) << c.what;
  }
}

// Only a wait for a key brings the screen up to date first; a look whether one was
// pressed waits for nothing.
TEST(TerminalKeyboardPump, EachWaitOfTheKeyboard) {
  Rig rig;
  EXPECT_FALSE(rig.keyboard.KeyPressed());
  EXPECT_EQ(rig.input.waits, std::vector<int>{0});
  EXPECT_EQ(rig.display.refreshes, 0);

  rig.input.Bytes("k");
  EXPECT_TRUE(rig.keyboard.KeyPressed());
  EXPECT_EQ(rig.display.refreshes, 0);
  EXPECT_TRUE(rig.keyboard.AwaitKey(700)) << "a key waiting";
  rig.keyboard.IdleWait();
  EXPECT_EQ(rig.display.refreshes, 0);
  EXPECT_EQ(rig.keyboard.ReadKey(), 'k');
  EXPECT_EQ(rig.display.refreshes, 0);

  rig.input.waits.clear();
  EXPECT_FALSE(rig.keyboard.AwaitKey(700));
  EXPECT_EQ(rig.input.waits, std::vector<int>{700});
  EXPECT_EQ(rig.display.puts.size(), 2000u);
  EXPECT_EQ(rig.display.refreshes, 1);

  rig.input.waits.clear();
  rig.keyboard.IdleWait();
  ASSERT_EQ(rig.input.waits.size(), 1u);
  EXPECT_GE(rig.input.waits[0], 1) << "until the clock's next second";
  EXPECT_LE(rig.input.waits[0], 1001);
  EXPECT_EQ(rig.display.refreshes, 2);

  rig.input.waits.clear();
  rig.screen.PutCell(3, 4, 'w', 0x07);
  rig.input.Bytes("r");
  EXPECT_EQ(rig.keyboard.ReadKey(), 'r');
  EXPECT_EQ(rig.input.waits, (std::vector<int>{-1, 0}));
  EXPECT_EQ(rig.display.refreshes, 3);
  ASSERT_EQ(rig.display.puts.size(), 2001u);
  EXPECT_EQ(rig.display.puts.back().drawn.glyph, U'w') << "drawn before the wait";
}

// Ctrl+L draws the whole terminal again, and the wait for a key goes on.
TEST(TerminalKeyboardPump, CtrlLRepaintsTheTerminal) {
  Rig rig;
  rig.terminal.Present();
  rig.display.Forget();
  rig.input.Bytes("\x0c");
  rig.input.Bytes("z");
  EXPECT_EQ(rig.keyboard.ReadKey(), 'z');
  EXPECT_EQ(rig.display.puts.size(), 2000u);
  EXPECT_EQ(rig.display.redrawsAll, 1);
  EXPECT_EQ(rig.input.Unread(), 0u);
}

}  // namespace
}  // namespace lexomat
