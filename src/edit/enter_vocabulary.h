// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// F5: the user types in words, their extra fields and their meanings, one word after
// the other, until an empty word; the card shows the entry as it grows. A word that is
// there already is completed rather than entered twice. Stops while the memory
// reserve is still free.
void EnterVocabulary(Pc& pc, RunState& run);

}  // namespace lexomat
