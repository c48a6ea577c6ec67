// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace lexomat {

// Excel, and older programs on Windows, save text in the Windows code page 1252 rather
// than in UTF-8. A text that is no UTF-8 throughout is taken as such: this gives its
// UTF-8 form, or nothing when it is UTF-8 already or no Windows-1252 either.
std::optional<std::string> Windows1252AsUtf8(std::string_view text);

}  // namespace lexomat
