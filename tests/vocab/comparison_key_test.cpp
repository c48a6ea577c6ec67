// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/comparison_key.h"

#include <gtest/gtest.h>

#include <set>

namespace lexomat {
namespace {

TEST(ComparisonKey, FoldsOnlyAsciiLettersAndTheSmallUmlauts) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {"amo", "AMO"},   {"Äpfel", "ÄPFEL"}, {"äöü", "ÄÖÜ"},     {"Straße", "STRAßE"},
      {"café", "CAFé"}, {"à la", "à LA"},   {"x1 *!", "X1 *!"}, {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(ComparisonKey(Cp437(c.text), CodePage::Pc437())), c.key) << c.text;
}

TEST(ComparisonKey, LeavesEveryOtherByteAsItIs) {
  std::set<int> folded = {0x81, 0x84, 0x94};  // ü ä ö
  for (int c = 'a'; c <= 'z'; ++c) folded.insert(c);
  for (int c = 0; c < 256; ++c) {
    if (folded.count(c)) continue;
    const Text text(1, static_cast<char>(c));
    EXPECT_EQ(ComparisonKey(text, CodePage::Pc437()), text) << c;
  }
}

TEST(ComparisonKey, KeysOrderAsUnsignedBytes) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // the sign of key(a) against key(b)
  } cases[] = {
      {"Äpfel", "äpfel", 0},    {"Amo", "amo", 0},  {"Zebra", "Äpfel", -1},
      {"Zebra", "äpfel", -1},   {"Zz", "à", -1},    {"STRASSE", "Straße", -1},
      {"café", "CAFÉ", -1},     {"AB", "ABC", -1},  {"", "!", -1},
      {" Anfang", "*****", -1}, {"(", "*****", -1}, {"*****", "0815", -1},
      {"*****", "Abend", -1},   {"9", "A", -1},
  };
  for (const Case& c : cases) {
    const int order = ComparisonKey(Cp437(c.a), CodePage::Pc437())
                          .compare(ComparisonKey(Cp437(c.b), CodePage::Pc437()));
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace lexomat
