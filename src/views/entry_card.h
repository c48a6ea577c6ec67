// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screen/drawing.h"
#include "state/run_state.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// The entry card of the list's current entry between rows top and bottom: the word
// with the extra fields that fit in a box on top, the meanings from number
// firstMeaning (1 for the first) in two columns below, "... ..." where meanings go on
// before or after the card. The list must not be empty. True when the card shows the
// entry's last meaning (or the entry has none).
bool ShowEntry(Pc& pc, const RunState& run, int top, int bottom, int firstMeaning,
               const VocabularyCursor& list);

// The same card for a caller that holds meaning number firstMeaning already: from is
// that meaning (null past the last), so no walk to it is needed.
bool ShowEntryFrom(Pc& pc, int top, int bottom, int firstMeaning, const Meaning* from,
                   const VocabularyCursor& list);

// Asks the extra fields of the current entry on the prompt line, each pre-filled with
// what the entry holds. A field is asked when it has a caption and the one before it
// was filled in; the others come back empty, and so does a field left with Esc.
std::array<Text, 3> AskExtraFields(Pc& pc, RunState& run, const VocabularyCursor& list);

// The editing screens: cleared, with title, footer and the prompt band on rows 4 to 6.
void DrawEditScreen(Pc& pc, const Text& title);

// Replaces what the prompt line (row 5) shows by text in colour; the cursor stands
// behind it.
void ShowPrompt(Pc& pc, Colour colour, const Text& text);

}  // namespace lexomat
