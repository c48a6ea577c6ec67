// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "pc/utf8.h"

namespace lexomat {

// Inside the system every text is a string of bytes in the PC's code page (CodePage);
// the helpers below are code page 437's own.
using Text = std::string;

// The glyph a code page 437 byte shows on the PC's screen (0 shows as a blank).
char32_t Cp437ToUnicode(unsigned char c);

// The code page 437 byte of a Unicode character, or -1 when the code page lacks it.
int UnicodeToCp437(char32_t u);

// Upper case as the code page has it: a-z and the accented letters that have a
// capital in the code page; every other byte stays.
inline unsigned char UpperCp437(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x81:
      return 0x9A;  // ü Ü
    case 0x82:
      return 0x90;  // é É
    case 0x84:
      return 0x8E;  // ä Ä
    case 0x86:
      return 0x8F;  // å Å
    case 0x87:
      return 0x80;  // ç Ç
    case 0x91:
      return 0x92;  // æ Æ
    case 0x94:
      return 0x99;  // ö Ö
    case 0xA4:
      return 0xA5;  // ñ Ñ
    default:
      return c;
  }
}

// Turns a readable UTF-8 literal ("Schönen Tag noch !") into code page 437 bytes;
// characters outside code page 437 are dropped. The program's own texts go through
// ProgramText (pc/program_text.h), in the PC's code page.
Text Cp437(std::string_view utf8);

// The readable UTF-8 form of a code page 437 text.
std::string Utf8(std::string_view cp437);

}  // namespace lexomat
