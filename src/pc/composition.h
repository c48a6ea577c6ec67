// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>

namespace lexomat {

// Canonical composition (NFC) as far as the PC's code pages need it: the characters a
// base letter and one combining mark make where one of the code pages offered has the
// result. Text that comes from outside (typed, pasted, imported) may carry a letter as
// its base and a mark; inside the system it is the code page's one letter, where the
// chosen code page has it (the caller asks the code page).

// A combining diacritical mark (U+0300 to U+036F).
bool IsCombiningMark(char32_t u);

// The letter the base and the mark compose to, when a code page offered has it; the
// letter may be a base again (ϊ and the tonos make ΐ).
std::optional<char32_t> ComposedLetter(char32_t base, char32_t mark);

// The character that NFC puts for a sign with a canonical twin (the Ångström sign is
// Å, the Ohm sign Ω, the Kelvin sign K, and three Greek signs); the character itself
// for every other. The caller looks the twin up in its code page.
char32_t CanonicalCharacter(char32_t u);

}  // namespace lexomat
