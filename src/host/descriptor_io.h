// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

namespace lexomat {

// Writes all the bytes to the descriptor, again after an interrupted or partial write.
// False when a write failed; errno then tells why (ENOSPC for a write that took
// nothing). Safe inside a signal handler.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace lexomat
