// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "host/host_folder.h"

namespace lexomat {

// The temporary files of pending writes: a dot name holding the process number and
// a counter, so the PC never sees them and a later run knows whose they are.
std::string TempName(unsigned counter);
bool IsTempName(std::string_view host);

// Removes the temporary files in a folder whose process no longer runs: a program
// ended in the middle of a save (killed, or the machine went down) leaves its
// temporary file behind, and nobody else would ever take it away.
void RemoveStaleTemporaries(const HostFolder& folder);

}  // namespace lexomat
