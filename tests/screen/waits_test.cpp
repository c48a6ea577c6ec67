// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen/waits.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

TEST(AskYesNo, OnlyNAnswersNoAndOtherKeysAreIgnored) {
  struct Case {
    std::string keys;
    bool answer;
    int read;
  } cases[] = {
      {"J", true, 1},  {"j", true, 1},  {"Y", true, 1},     {"y", true, 1},
      {"N", false, 1}, {"n", false, 1}, {"x1 n", false, 4}, {"\r\x1bJ", true, 3},
  };
  for (const Case& c : cases) {
    TestPc t;
    t.keyboard.Type(c.keys);
    bool answer = !c.answer;
    ASSERT_TRUE(t.Run([&] { answer = AskYesNo(t.pc); })) << c.keys;
    EXPECT_EQ(answer, c.answer) << c.keys;
    EXPECT_EQ(t.keyboard.KeysRead(), c.read) << c.keys;
  }
  // An extended key is no answer, even when its scan code is the code of a letter.
  TestPc t;
  t.keyboard.Press(89);  // the code of "Y"
  t.keyboard.Type("n");
  bool answer = true;
  ASSERT_TRUE(t.Run([&] { answer = AskYesNo(t.pc); }));
  EXPECT_FALSE(answer);
}

TEST(WaitForKey, DiscardsPendingKeysAndConsumesAScanCode) {
  TestPc t;
  t.keyboard.TypeAhead("abc");
  t.keyboard.Press(Scan::F1);
  t.keyboard.Type("z");
  ASSERT_TRUE(t.Run([&] { WaitForKey(t.pc); }));
  EXPECT_EQ(t.keyboard.KeysRead(), 5);  // three typed ahead, then F1 as two codes
  EXPECT_FALSE(t.keyboard.KeyPressed());
  EXPECT_EQ(t.pc.keyboard.ReadKey(), 'z');
}

}  // namespace
}  // namespace lexomat
