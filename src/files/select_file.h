// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/cp437.h"
#include "pc/pc.h"
#include "state/run_state.h"

namespace lexomat {

// The dialog in which the user picks a file: a box 26 columns wide from column left,
// rows top to bottom, listing the directories and the files matching wildcard of one
// directory, starting in path. The user moves through the list, changes directory
// and drive, types a name with E, confirms with O (or Enter twice on a file) or
// cancels with Esc. The listing is file_listing's, the box file_dialog_view's; this
// reads the keys and drives them.
//
// Returns the empty text after Esc; otherwise the full name such as C:\VOK\LATEIN.VOK,
// or only the directory (C:\VOK\, C:\) when no file was chosen; with an empty listing
// O returns the typed name alone. The last listed directory stays current.
Text SelectFile(Pc& pc, RunState& run, int left, int top, int bottom, const Text& path,
                const Text& wildcard, const Text& title);

}  // namespace lexomat
