// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/comparison_key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/code_page_text.h"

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

using testing::InCodePage;
using testing::LoadedCodePage;
using testing::ReadInCodePage;

// In every code page a–z and ä ö ü fold by the letter the byte is there; every other
// letter stays, the code page's own accented letters, Cyrillic and Greek among them.
TEST(ComparisonKey, FoldsTheLettersOfEachCodePage) {
  const struct {
    int page;
    const char* text;
    const char* key;
  } cases[] = {
      {437, "amo", "AMO"},         {437, "äöü", "ÄÖÜ"},         {437, "é", "é"},
      {437, "Straße", "STRAßE"},   {850, "äöü", "ÄÖÜ"},         {850, "pão é", "PãO é"},
      {857, "äöü", "ÄÖÜ"},         {857, "ışık", "ışıK"},       {857, "iğne", "IğNE"},
      {852, "äöü", "ÄÖÜ"},         {852, "łódź", "łóDź"},       {852, "Łódź ř", "ŁóDź ř"},
      {866, "Дом", "Дом"},         {866, "Ом", "Ом"},           {866, "дом", "дом"},
      {866, "дом dom", "дом DOM"}, {737, "αβγ abc", "αβγ ABC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + c.text);
    const CodePage& page = LoadedCodePage(c.page);
    const Text key = ComparisonKey(InCodePage(page, c.text), page);
    EXPECT_EQ(ReadInCodePage(page, key), c.key);
  }
}

// The bytes of ä and Ä in 437 are Д and О in 866: there they stay, and д stays д.
TEST(ComparisonKey, TheBytesOfTheUmlautsOf437StayInCodePage866) {
  const Text text = "\x84\x8E\xA4\x94\x81";  // Д О д Ф Б in 866, ä Ä ñ ö ü in 437
  EXPECT_EQ(ComparisonKey(text, LoadedCodePage(866)), text);
  EXPECT_EQ(ComparisonKey(text, CodePage::Pc437()), "\x8E\x8E\xA4\x99\x9A");
}

// The order of two texts' keys in a code page, from CompareKeys and from the keys
// themselves; the texts are written in one code page and compared in another.
TEST(CompareKeys, OrdersByTheKeysOfTheCodePage) {
  const struct {
    int written;
    int compared;
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {866, 866, "Дно", "Оно", -1},     {866, 437, "Дно", "Оно", 0},
      {866, 866, "Дом", "Ом", -1},      {866, 437, "Дом", "Ом", 1},
      {866, 866, "дом", "Дом", 1},      {866, 866, "Дом", "Дома", -1},
      {852, 852, "Äpfel", "äpfel", 0},  {852, 852, "Łza", "łza", 1},
      {852, 852, "ŁZA", "łza", 1},      {852, 852, "Zebra", "źle", -1},
      {437, 437, "Zebra", "äpfel", -1}, {850, 850, "über", "ÜBER", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.written) + "/" + std::to_string(c.compared) + " " + c.a + " " +
                 c.b);
    const Text a = InCodePage(LoadedCodePage(c.written), c.a);
    const Text b = InCodePage(LoadedCodePage(c.written), c.b);
    const CodePage& page = LoadedCodePage(c.compared);
    const auto order = CompareKeys(a, b, page);
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    const int keys = ComparisonKey(a, page).compare(ComparisonKey(b, page));
    EXPECT_EQ((keys > 0) - (keys < 0), c.order);
  }
}

}  // namespace
}  // namespace lexomat
