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

// Turns a readable UTF-8 literal ("Schönen Tag noch !") into code page 437 bytes;
// characters outside code page 437 are dropped. The program's own texts go through
// ProgramText (pc/program_text.h), in the PC's code page.
Text Cp437(std::string_view utf8);

// The readable UTF-8 form of a code page 437 text.
std::string Utf8(std::string_view cp437);

}  // namespace lexomat
