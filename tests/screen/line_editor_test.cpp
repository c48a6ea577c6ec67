// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include "screen/drawing.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

// A field at column 10 of row 5; the test types its keys, then the editor runs.
struct Field {
  explicit Field(int length = 35, int shown = 35, Text text = "")
      : maxLength(length), width(shown), start(std::move(text)) {}

  Text Edit() {
    Text result = "unset";
    t.screen.MoveCursor(10, 5);
    finished = t.Run([&] { result = EditLine(t.pc, cancelled, maxLength, width, start); });
    return result;
  }
  std::string Shown() const { return t.TextAt(10, 5, width + 1); }

  TestPc t;
  int maxLength, width;
  Text start;
  bool cancelled = false;
  bool finished = false;
};

TEST(EditLine, TypingAndEnterReturnTheText) {
  Field f;
  f.cancelled = true;
  f.t.keyboard.Type("abc\r");
  EXPECT_EQ(f.Edit(), "abc");
  EXPECT_TRUE(f.finished);
  EXPECT_FALSE(f.cancelled);
  EXPECT_EQ(f.t.ColourAt(10, 5), Yellow);
  EXPECT_FALSE(f.t.screen.CursorShown());
  EXPECT_EQ(f.t.screen.TextAttribute() & 0x0F, Yellow);
}

TEST(EditLine, EscReturnsTheEmptyTextEvenWithAStartText) {
  Field f(35, 35, "amare");
  f.t.keyboard.Type("\x1b");
  EXPECT_EQ(f.Edit(), "");
  EXPECT_TRUE(f.cancelled);
  EXPECT_EQ(f.Shown().substr(0, 5), "amare");  // the field stays as last drawn
}

TEST(EditLine, KeysTypedBeforeTheFieldOpensAreDiscarded) {
  Field f;
  f.t.keyboard.TypeAhead("xyz");
  f.t.keyboard.Type("a\r");
  EXPECT_EQ(f.Edit(), "a");
}

TEST(EditLine, EditingKeys) {
  struct Case {
    const char* name;
    Text start;
    std::vector<std::string> keys;  // one or two bytes each: a character or 0 + scan code
    Text result;
    int maxLength = 35;
  } cases[] = {
      {"fourth character ignored at maximum length", "", {"a", "b", "c", "d"}, "abc", 3},
      {"after Backspace one more fits", "", {"a", "b", "c", "d", "\b", "e"}, "abe", 3},
      {"longer start text accepted, nothing added", "abcde", {"x"}, "abcde", 3},
      {"Backspace in the first column changes nothing", "abc", {{0, 71}, "\b"}, "abc"},
      {"Del behind the last character changes nothing", "abc", {{0, 83}}, "abc"},
      {"Del removes the character under the cursor", "abc", {{0, 71}, {0, 83}}, "bc"},
      {"Left then Backspace", "abc", {{0, 75}, "\b"}, "ac"},
      {"insert in the middle", "ac", {{0, 75}, "b"}, "abc"},
      {"Home then type", "bc", {{0, 71}, "a"}, "abc"},
      {"Ctrl+Left then type", "bc", {{0, 115}, "a"}, "abc"},
      {"End after Home", "ab", {{0, 71}, {0, 79}, "c"}, "abc"},
      {"Ctrl+Right after Home", "ab", {{0, 71}, {0, 116}, "c"}, "abc"},
      {"Ctrl+Y empties", "abc", {"\x19", "x"}, "x"},
      {"Ctrl+Backspace empties", "abc", {"\x7f", "x"}, "x"},
      {"control characters do nothing", "a", {"\x01", "\t", "\x1f"}, "a"},
      {"other extended keys do nothing", "a", {{0, 72}, {0, 59}}, "a"},
      {"umlauts are taken as typed", "", {"\x84", "\xe1"}, "\x84\xe1"},
      {"Right behind the last character stays", "ab", {{0, 77}, "c"}, "abc"},
  };
  for (const Case& c : cases) {
    Field f(c.maxLength, c.maxLength, c.start);
    for (const std::string& k : c.keys) {
      if (k.size() == 2 && k[0] == 0) {
        f.t.keyboard.Press(static_cast<uint8_t>(k[1]));
      } else {
        f.t.keyboard.Type(k);
      }
    }
    f.t.keyboard.Type("\r");
    EXPECT_EQ(f.Edit(), c.result) << c.name;
  }
}

TEST(EditLine, EmptiedFieldPutsTheCursorAtItsStart) {
  Field f(35, 35, "abc");
  f.t.keyboard.Type("\x19");
  f.Edit();
  EXPECT_EQ(f.t.screen.CursorColumn(), 10);
  EXPECT_EQ(f.Shown(), std::string(36, ' '));
}

TEST(EditLine, ALongTextScrollsAtBothEdges) {
  Text forty;
  for (int i = 0; i < 40; ++i) forty += static_cast<char>('A' + i % 26);
  Field f(40, 35, forty);
  // Opening shows characters 6-40 with the cursor behind the last.
  f.Edit();
  EXPECT_EQ(f.Shown(), forty.substr(5, 35) + " ");
  EXPECT_EQ(f.t.screen.CursorColumn(), 10 + 35);

  // Home shows 1-35 with the cursor at the start.
  Field home(40, 35, forty);
  home.t.keyboard.Press(Scan::Home);
  home.Edit();
  EXPECT_EQ(home.Shown(), forty.substr(0, 35) + " ");
  EXPECT_EQ(home.t.screen.CursorColumn(), 10);

  // Right at the field's right end scrolls the text left by one.
  Field right(40, 35, forty);
  right.t.keyboard.Press(Scan::Home);
  for (int i = 0; i < 36; ++i) right.t.keyboard.Press(Scan::Right);
  right.Edit();
  EXPECT_EQ(right.Shown(), forty.substr(1, 35) + " ");
  EXPECT_EQ(right.t.screen.CursorColumn(), 10 + 35);

  // Left in the second column with text hidden on the left scrolls right by one and
  // keeps the cursor in the second column.
  Field left(40, 35, forty);
  for (int i = 0; i < 34; ++i) left.t.keyboard.Press(Scan::Left);
  left.Edit();
  EXPECT_EQ(left.t.screen.CursorColumn(), 11);
  EXPECT_EQ(left.Shown(), forty.substr(5, 35) + " ");
  Field further(40, 35, forty);
  for (int i = 0; i < 35; ++i) further.t.keyboard.Press(Scan::Left);
  further.Edit();
  EXPECT_EQ(further.t.screen.CursorColumn(), 11);
  EXPECT_EQ(further.Shown(), forty.substr(4, 35) + " ");
}

TEST(EditLine, LeftAtTheStartOfAFullyVisibleTextStays) {
  Field f(35, 35, "ab");
  f.t.keyboard.Press(Scan::Home);
  f.t.keyboard.Press(Scan::Left);
  f.t.keyboard.Type("x\r");
  EXPECT_EQ(f.Edit(), "xab");
}

TEST(EditLine, AShortenedTextLeavesNoStaleCharacters) {
  Field f(35, 35, "abcdef");
  f.t.keyboard.Press(Scan::Home);
  f.t.keyboard.Press(Scan::Del);
  f.t.keyboard.Press(Scan::Del);
  f.Edit();
  EXPECT_EQ(f.Shown(), "cdef" + std::string(32, ' '));
}

TEST(EditLine, NarrowFieldForALongPath) {
  Field f(80, 19, "");
  f.t.keyboard.Type("VOKABELN\\LATEIN\\KAPITEL1.VOK");
  f.t.keyboard.Type("\r");
  EXPECT_EQ(f.Edit(), "VOKABELN\\LATEIN\\KAPITEL1.VOK");
  EXPECT_EQ(f.Shown(), "LATEIN\\KAPITEL1.VOK ");
  EXPECT_EQ(f.t.CharAt(30, 5), " ");
}

// A field that would reach the frame in column 80 ends at column 79 and scrolls
// inside what is left; one that fits keeps its width.
TEST(EditLine, AFieldEndsBeforeTheFrame) {
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi";  // 35 characters
  struct Case {
    int x0;
    int visible;  // characters shown; the cursor cell follows them
  } cases[] = {{44, 35}, {45, 34}, {60, 19}, {78, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x0);
    TestPc t;
    DrawFrame(t.pc, 1, 4, 80, 6, kPlainFrame);
    const std::string below = t.Row(6);
    t.screen.MoveCursor(c.x0, 5);
    Text result;
    bool cancelled = true;
    t.keyboard.Type(typed);
    t.keyboard.Then([&] {
      EXPECT_EQ(t.TextAt(c.x0, 5, c.visible + 1), typed.substr(35 - c.visible) + " ");
      EXPECT_EQ(t.screen.CursorColumn(), c.x0 + c.visible);
      EXPECT_EQ(t.CharAt(80, 5), "║");
      EXPECT_EQ(t.AttributeAt(80, 5), kFrameAttribute);
      EXPECT_EQ(t.Row(6), below);
    });
    t.keyboard.Press(Scan::Home);
    t.keyboard.Then([&] {
      EXPECT_EQ(t.TextAt(c.x0, 5, c.visible), typed.substr(0, c.visible));
      EXPECT_EQ(t.screen.CursorColumn(), c.x0);
    });
    t.keyboard.Type("\r");
    ASSERT_TRUE(t.Run([&] { result = EditLine(t.pc, cancelled, 35, 35, ""); }));
    EXPECT_EQ(result, typed);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(t.CharAt(80, 5), "║");
    EXPECT_EQ(t.AttributeAt(80, 5), kFrameAttribute);
  }
}

}  // namespace
}  // namespace lexomat
