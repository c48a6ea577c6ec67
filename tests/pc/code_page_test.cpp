// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "pc/cp437.h"
#include "support/code_page_text.h"

namespace lexomat {
namespace {

const CodePage& Page(int number) { return lexomat::testing::LoadedCodePage(number); }

TEST(CodePage, EveryCodePageOfferedLoadsAndAnyOtherNot) {
  for (int number : CodePage::Offered()) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(CodePage::Load(number).has_value());
    EXPECT_EQ(CodePage::Load(number)->Number(), number);
  }
  for (int number : {0, 1, 436, 851, 1252, 65001}) EXPECT_FALSE(CodePage::Load(number)) << number;
}

// The comparison key's character as code page 437 always had it: a–z and the bytes of
// ä ö ü in upper case.
// The PC's case table of code page 437: a-z and the accented letters that have their
// capital in it.
unsigned char UpperCp437(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  constexpr std::pair<unsigned char, unsigned char> kPairs[] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},  // ü é ä å
      {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},  // ç æ ö ñ
  };
  for (const auto& [small, capital] : kPairs) {
    if (c == small) return capital;
  }
  return c;
}

unsigned char PcKeyCharacter(unsigned char c) {
  const bool folds = (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x81;
  return folds ? UpperCp437(c) : c;
}

// Code page 437 is the PC's: its table, its case table and the comparison key as they
// always were.
TEST(CodePage, CodePage437IsThePcsOwn) {
  const CodePage& pc = CodePage::Pc437();
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(pc.Glyph(byte), Cp437ToUnicode(byte));
    EXPECT_EQ(pc.Upper(byte), UpperCp437(byte));
    EXPECT_EQ(pc.KeyCharacter(byte), PcKeyCharacter(byte));
    EXPECT_EQ(pc.ByteOf(Cp437ToUnicode(byte)), UnicodeToCp437(Cp437ToUnicode(byte)));
  }
  for (char32_t alike : {U'β', U'∑', U'Ø', U'∅', U'∈', U'∂'}) {
    EXPECT_EQ(pc.ByteOf(alike), UnicodeToCp437(alike));
  }
}

// The letters of each code page, the control range as the PC shows it in all of them.
TEST(CodePage, BytesAreTheLettersOfTheirCodePage) {
  const struct {
    int page;
    uint8_t byte;
    char32_t letter;
  } cases[] = {
      {852, 0xA5, U'ą'}, {852, 0x88, U'ł'}, {852, 0xBE, U'ż'}, {852, 0xFD, U'ř'}, {852, 0x8B, U'ő'},
      {852, 0x84, U'ä'}, {857, 0xA7, U'ğ'}, {857, 0x8D, U'ı'}, {850, 0xC6, U'ã'}, {850, 0xE4, U'õ'},
      {866, 0x84, U'Д'}, {866, 0x8E, U'О'}, {866, 0xA4, U'д'}, {737, 0x80, U'Α'}, {737, 0x98, U'α'},
      {866, 0x01, U'☺'}, {852, 0x7F, U'⌂'}, {866, 0xCD, U'═'}, {737, 0xBA, U'║'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.byte));
    EXPECT_EQ(Page(c.page).Glyph(c.byte), c.letter);
    EXPECT_EQ(Page(c.page).ByteOf(c.letter), c.byte);
  }
  EXPECT_EQ(Page(866).ByteOf(U'ä'), -1);
  EXPECT_EQ(Page(852).ByteOf(U'ñ'), -1);
}

// The comparison key folds a–z and ä ö ü by the letter: under 866 the bytes of the
// 437 umlauts are Cyrillic letters of their own and stay; under 852 the umlauts have
// other bytes and still fold. The case table for names folds the code page's own
// alphabet.
TEST(CodePage, TheKeyAndTheCaseTableGoByTheLetter) {
  const struct {
    int page;
    char32_t letter;
    char32_t key;    // the letter as the comparison key has it
    char32_t upper;  // as a DOS name has it
  } cases[] = {
      {437, U'a', U'A', U'A'}, {437, U'ä', U'Ä', U'Ä'}, {437, U'é', U'é', U'É'},
      {437, U'ß', U'ß', U'ß'}, {437, U'σ', U'σ', U'σ'}, {852, U'ä', U'Ä', U'Ä'},
      {852, U'ö', U'Ö', U'Ö'}, {852, U'ü', U'Ü', U'Ü'}, {852, U'ł', U'ł', U'Ł'},
      {852, U'ż', U'ż', U'Ż'}, {852, U'ř', U'ř', U'Ř'}, {857, U'ı', U'ı', U'ı'},
      {857, U'i', U'I', U'I'}, {857, U'ş', U'ş', U'Ş'}, {866, U'Д', U'Д', U'Д'},
      {866, U'д', U'д', U'Д'}, {866, U'О', U'О', U'О'}, {866, U'ё', U'ё', U'Ё'},
      {737, U'α', U'α', U'Α'}, {737, U'ς', U'ς', U'Σ'}, {850, U'ã', U'ã', U'Ã'},
      {850, U'à', U'à', U'À'}, {850, U'þ', U'þ', U'Þ'}, {850, U'ÿ', U'ÿ', U'ÿ'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " U+" + std::to_string(static_cast<int>(c.letter)));
    const CodePage& page = Page(c.page);
    const int byte = page.ByteOf(c.letter);
    ASSERT_GE(byte, 0);
    EXPECT_EQ(page.Glyph(page.KeyCharacter(static_cast<uint8_t>(byte))), c.key);
    EXPECT_EQ(page.Glyph(page.Upper(static_cast<uint8_t>(byte))), c.upper);
  }
}

// The frames, the title and the help draw with the same bytes in every code page.
TEST(CodePage, TheBoxCharactersAreTheSameInEveryCodePage) {
  const std::u32string drawn = U"═║╔╗╚╝╠╣╦╩╬─│┌┐└┘├┤┬┴┼░▒▓█▄▀■";
  for (int number : CodePage::Offered()) {
    SCOPED_TRACE(number);
    for (char32_t box : drawn) {
      EXPECT_EQ(Page(number).ByteOf(box), CodePage::Pc437().ByteOf(box));
    }
  }
}

}  // namespace
}  // namespace lexomat
