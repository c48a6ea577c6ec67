// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

namespace lexomat::testing {

// Runs the check in a child process whose address space may grow by only `headroom`
// bytes beyond what it holds at the start: work that reads a huge file whole fails
// there. True when the check held.
bool WithinMemoryLimit(long long headroom, const std::function<bool()>& check);

}  // namespace lexomat::testing
