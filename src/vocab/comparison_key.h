// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <compare>
#include <string_view>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {

// The key every ordering and equality test of the vocabulary uses: "a" to "z"
// become capitals and "ä", "ö", "ü" become "Ä", "Ö", "Ü", by what the letters are in
// the code page (under 866 the bytes of the 437 umlauts are Cyrillic letters and
// stay); every other character (ß, é, à, digits, punctuation) stays, and the length
// never changes.
//
// Keys are compared as strings of unsigned bytes, which is what std::string's own
// comparison does: the first difference decides and a beginning is smaller than the
// whole, so every character above 127 sorts after "Z".
Text ComparisonKey(std::string_view text, const CodePage& page);

// The order of the keys of a and b, found without building either key.
inline std::strong_ordering CompareKeys(std::string_view a, std::string_view b,
                                        const CodePage& page) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = page.KeyCharacter(static_cast<unsigned char>(a[i]));
    const unsigned char y = page.KeyCharacter(static_cast<unsigned char>(b[i]));
    if (x != y) return x <=> y;
  }
  return a.size() <=> b.size();
}

}  // namespace lexomat
