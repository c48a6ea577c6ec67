// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {

// The program's own texts (its screens, messages, grades and menus) are German, written
// in the source as readable UTF-8 literals. Each becomes the bytes of the PC's code
// page: a letter the code page lacks shows as its base letter (ä as a, Ö as O, ß as s,
// é as e), a sign it lacks as the nearest plain one (« as <), anything else as "?", so
// that every text keeps its length and every screen its columns. The frames' box
// characters are the same bytes in every code page offered.
Text ProgramText(const CodePage& page, std::string_view utf8);

// A text of the files delivered with the program (its title picture and its help),
// which are written in code page 437, as the bytes of the PC's code page: each byte is
// taken for the letter it is in code page 437 and written as ProgramText writes that
// letter. Under 437 every byte stays as it is.
Text DeliveredText(const CodePage& page, std::string_view cp437);

}  // namespace lexomat
