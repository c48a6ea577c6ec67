// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc/utf8.h"

namespace lexomat {

// The PC's code page, chosen at start as CHCP did: which letter each byte of a text
// is. The bytes of the texts stay as they are, on the screen, on the disk and on
// paper; the code page gives them their letters where they meet the outside (the
// terminal, the keyboard, host names, word lists). 437 is the PC's own and built in;
// the others come from the C library's iconv.
class CodePage {
 public:
  // The numbers of the code pages offered, ascending.
  static const std::vector<int>& Offered();
  // The code page of that number; nothing for one that is not offered or that the
  // C library cannot convert.
  static std::optional<CodePage> Load(int number);
  // Code page 437.
  static const CodePage& Pc437();

  int Number() const { return number_; }
  // What the byte shows on the PC's screen. The control range (1–31, 127) shows the
  // PC's symbols (☺ ♥ ♪ ⌂) in every code page, 0 a blank.
  char32_t Glyph(uint8_t byte) const { return glyphs_[byte]; }
  // The byte that shows the character, or -1 when the code page lacks it. A few
  // look-alikes are taken where the code page has them (a Greek beta for the sharp s,
  // as the PC drew it).
  int ByteOf(char32_t character) const;
  // The capital of a letter where the code page holds both (a–z, and the accented
  // letters of its own alphabet), for DOS names; every other byte as it is.
  uint8_t Upper(uint8_t byte) const { return upper_[byte]; }
  // A byte as the comparison key has it: a–z and ä ö ü as their capitals, where the
  // code page holds them, every other byte as it is.
  uint8_t KeyCharacter(uint8_t byte) const { return key_[byte]; }
  // A text as the code page gives its letters: ASCII as it is, every other byte as its
  // glyph (for messages and host names).
  Utf8Text Utf8Of(std::string_view text) const;

 private:
  CodePage(int number, const std::array<char32_t, 256>& glyphs, bool greekAlphabet);

  int number_;
  std::array<char32_t, 256> glyphs_;
  std::unordered_map<char32_t, uint8_t> bytes_;
  std::array<uint8_t, 256> upper_;
  std::array<uint8_t, 256> key_;
};

}  // namespace lexomat
