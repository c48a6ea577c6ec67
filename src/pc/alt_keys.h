// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace lexomat {

// The Alt codes of the PC's keyboard: Alt with a key is an extended key whose scan code
// is the key's place on the keyboard, whatever character the key types.

// The scan code the PC gives for Alt with the key that types this character; 0 for a
// character no key of the PC's keyboard types.
uint8_t AltScanCode(char32_t character);

// The same for any byte a terminal sends, its control characters included: of those,
// Backspace, Enter and Tab have Alt codes on the PC.
uint8_t AltKey(char32_t character);

}  // namespace lexomat
