// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// Ctrl+F5: pass after pass the user picks an entry in the browser and may rewrite its
// word (an empty word deletes the entry after a question), its extra fields and one
// of its meanings (an empty meaning deletes it, unless it is the only one). Esc in the
// browser ends the command, which returns with inputCancelled false.
void ChangeVocabulary(Pc& pc, RunState& run);

}  // namespace lexomat
