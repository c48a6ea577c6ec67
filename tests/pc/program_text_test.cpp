// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/program_text.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/utf8.h"
#include "support/code_page_text.h"

namespace lexomat {
namespace {

const CodePage& Page(int number) { return lexomat::testing::LoadedCodePage(number); }

// What the bytes show under the code page, readable.
std::string Shown(const CodePage& page, const Text& text) {
  std::string out;
  for (char c : text) AppendUtf8(out, page.Glyph(static_cast<uint8_t>(c)));
  return out;
}

// Every character code page 437 shows, as one readable text, and the bytes it is.
struct All437 {
  All437() {
    for (int b = 1; b < 256; ++b) {
      AppendUtf8(utf8, Cp437ToUnicode(static_cast<unsigned char>(b)));
      bytes += static_cast<char>(b);
    }
  }
  std::string utf8;
  Text bytes;
};

// Under 437 the program's texts are the bytes they always were.
TEST(ProgramText, UnderCodePage437EveryCharacterIsItsOldByte) {
  const All437 all;
  EXPECT_EQ(ProgramText(CodePage::Pc437(), all.utf8), all.bytes);
  EXPECT_EQ(ProgramText(CodePage::Pc437(), all.utf8), Cp437(all.utf8));
  EXPECT_EQ(DeliveredText(CodePage::Pc437(), all.bytes), all.bytes);
  EXPECT_EQ(DeliveredText(CodePage::Pc437(), std::string(1, '\0')), std::string(1, '\0'));
}

// A code page that holds the German letters shows them; one that lacks them shows the
// base letter in the same column; the frames are the same everywhere.
TEST(ProgramText, TheLettersOfTheCodePageElseTheirBaseLetters) {
  const struct {
    int page;
    const char* text;
    const char* shown;
  } cases[] = {
      {850, "Schönen Tag noch !", "Schönen Tag noch !"},
      {852, "Hauptmenü Ändern Öl Übung heißt", "Hauptmenü Ändern Öl Übung heißt"},
      {857, "Wörterbuch ändern", "Wörterbuch ändern"},
      {866, "Hauptmenü", "Hauptmenu"},
      {866, "ä ö ü Ä Ö Ü ß", "a o u A O U s"},
      {866, "Was heißt", "Was heist"},
      {866, "Vokabeln Ändern", "Vokabeln Andern"},
      {866, "À é à É ñ Ç å æ ÿ", "A e a E n C a a y"},
      {737, "Wörterbuch übrig Löschen Straße", "Worterbuch ubrig Loschen Strase"},
      {737, "É è", "E e"},
      {852, "à ñ å", "a n a"},  // letters 852 lacks, though it has ä ö ü
      {866, "» «", "> <"},
      {852, "» «", "» «"},
      {866, "╔═╦╗║╠╬╣╚╩╝█", "╔═╦╗║╠╬╣╚╩╝█"},
      {737, "╔═╦╗║╠╬╣╚╩╝█", "╔═╦╗║╠╬╣╚╩╝█"},
      {866, "½ ±", "? ?"},  // no letter: a question mark keeps the column
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + c.text);
    const Text bytes = ProgramText(Page(c.page), c.text);
    EXPECT_EQ(Shown(Page(c.page), bytes), c.shown);
    size_t characters = 0;  // one byte each, whatever the code page
    for (const char byte : std::string(c.text)) characters += (byte & 0xC0) != 0x80;
    EXPECT_EQ(bytes.size(), characters);
  }
}

// Under a code page that holds the German letters at the bytes of 437 (850, 852, 857)
// the program's texts and the delivered files are the same bytes as under 437.
TEST(ProgramText, TheGermanLettersKeepTheirBytesWhereTheCodePageHasThem) {
  const std::string german = "äöüÄÖÜßé Drücken Sie eine Taste ╬═║";
  for (int number : {850, 852, 857}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(ProgramText(Page(number), german), Cp437(german));
    EXPECT_EQ(DeliveredText(Page(number), Cp437(german)), Cp437(german));
  }
}

// The delivered files' bytes are 437's: under every code page each shows its letter
// where the code page has it, else a plain character, never another letter; the
// umlauts under 866 (where their bytes are Д and О) as their base letters.
TEST(ProgramText, TheDeliveredFilesShowTheLettersOf437UnderEveryCodePage) {
  const All437 all;
  for (int number : CodePage::Offered()) {
    SCOPED_TRACE(number);
    const CodePage& page = Page(number);
    const Text shown = DeliveredText(page, all.bytes);
    ASSERT_EQ(shown.size(), all.bytes.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      const auto in = static_cast<uint8_t>(all.bytes[i]);
      const auto out = static_cast<uint8_t>(shown[i]);
      SCOPED_TRACE(static_cast<int>(in));
      if (page.ByteOf(Cp437ToUnicode(in)) >= 0) {
        EXPECT_EQ(page.Glyph(out), Cp437ToUnicode(in));
      } else {
        EXPECT_LT(out, 0x80);
        EXPECT_GE(out, 0x20);
      }
    }
  }
  EXPECT_EQ(DeliveredText(Page(866), "\x84\x94\x81\x8E\x99\x9A\xE1\x82\xDB"), "aouAOUse\xDB");
  EXPECT_EQ(Shown(Page(866), DeliveredText(Page(866), Cp437("Hauptmenü: Vokabeln üben"))),
            "Hauptmenu: Vokabeln uben");
  EXPECT_EQ(Shown(Page(737), DeliveredText(Page(737), Cp437("Größe"))), "Grose");
}

}  // namespace
}  // namespace lexomat
