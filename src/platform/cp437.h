#pragma once
#include <string>
#include <string_view>

namespace lexomat {

// Inside the system every text is a string of code page 437 bytes.
using Text = std::string;

// The glyph a code page 437 byte shows on the PC's screen (0 shows as a blank).
char32_t Cp437ToUnicode(unsigned char c);

// The code page 437 byte of a Unicode character, or -1 when the code page lacks it.
int UnicodeToCp437(char32_t u);

// Turns a readable UTF-8 literal ("Schönen Tag noch !") into the system's bytes;
// characters outside code page 437 are dropped.
Text Cp437(std::string_view utf8);

// The readable UTF-8 form of a code page 437 text.
std::string Utf8(std::string_view cp437);

// Appends the UTF-8 encoding of u.
void AppendUtf8(std::string& out, char32_t u);

}  // namespace lexomat
