#pragma once
#include <string_view>

#include "platform/cp437.h"

namespace lexomat {

// The key every ordering and equality test of the vocabulary uses: "a" to "z"
// become capitals and "ä", "ö", "ü" become "Ä", "Ö", "Ü"; every other character
// (ß, é, à, digits, punctuation) stays, and the length never changes.
//
// Keys are compared as strings of unsigned bytes, which is what std::string's own
// comparison does: the first difference decides and a beginning is smaller than the
// whole, so every character above 127 sorts after "Z".
Text ComparisonKey(std::string_view text);

}  // namespace lexomat
