// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lexomat {

// Breaks a UTF-8 text into lines of at most `width` characters, between words (at
// plain blanks; a no-break space holds its neighbours together and shows as a blank).
// A word longer than a line is cut where the line ends.
std::vector<std::string> WrapWords(std::string_view utf8, int width);

}  // namespace lexomat
