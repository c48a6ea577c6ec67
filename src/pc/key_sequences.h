// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/code_page.h"

namespace lexomat {

// What the terminals' control sequences mean on the PC's keyboard: the xterm, VT220,
// rxvt and Linux console sequences of the cursor block, the editing keys and the
// function keys with their modifiers, and the keys sent with their character code
// (ESC [ code ; mod u, xterm's ESC [ 27 ; mod ; code ~). KeyDecoder collects a
// sequence's bytes; this names its key.

// Appends the PC's extended key with this scan code: a zero, then the code. Nothing for
// the scan code 0, which stands for a key the PC does not have.
void AppendExtendedKey(std::vector<uint8_t>& out, uint8_t scan);

// Appends the codes of the key a complete control sequence stands for: the sequence from
// its Esc through its final byte, ESC [ ... (CSI) or ESC O ... (SS3). Nothing where it
// names no key of the PC. backspace, consoleShiftKeys and the code page (which gives
// a key sent with its character code its byte): as KeyDecoder takes them.
void AppendSequenceKey(const std::string& sequence, uint8_t backspace, bool consoleShiftKeys,
                       const CodePage& codePage, std::vector<uint8_t>& out);

}  // namespace lexomat
