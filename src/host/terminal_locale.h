// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lexomat {

// Puts the process into a UTF-8 locale: the user's own, else C.UTF-8. False when
// neither exists.
bool UseUtf8Locale();

// True when both the input and the output are a terminal.
bool RunsInATerminal();

}  // namespace lexomat
