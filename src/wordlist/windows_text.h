// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "pc/code_page.h"

namespace lexomat {

// The Windows code page of the languages a PC code page serves: 1252 for 437, 850 and
// the other Western ones, 1250 for 852, 1251 for 855 and 866, 1253 for 737 and 869,
// 1254 for 857, 1255 for 862, 1257 for 775.
int WindowsCodePage(const CodePage& page);

// Excel, and older programs on Windows, save text in the Windows code page of their
// language rather than in UTF-8. A text that is no UTF-8 throughout is taken as such,
// in the Windows code page of the PC's: this gives its UTF-8 form, or nothing when it
// is UTF-8 already or not in that code page either.
std::optional<std::string> WindowsTextAsUtf8(std::string_view text, const CodePage& page);

}  // namespace lexomat
