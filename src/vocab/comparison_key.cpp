// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/comparison_key.h"

namespace lexomat {

// Folds a copy byte by byte, each read as unsigned so codes above 127 stay positive.
Text ComparisonKey(std::string_view text, const CodePage& page) {
  Text key(text);
  for (char& c : key) c = static_cast<char>(page.KeyCharacter(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace lexomat
