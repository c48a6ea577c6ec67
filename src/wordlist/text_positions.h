// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace lexomat {

// Line and column (both from 1, the column in characters) of a byte offset in a text,
// as messages name a place in a file. Lines end at LF, CR LF or a lone CR. Asked for
// offsets from the start to the end, as a reader goes, each answer takes no search.
class TextPositions {
 public:
  explicit TextPositions(std::string_view text);
  int Line(size_t offset) const;
  int Column(size_t offset) const;

 private:
  std::string_view text_;
  std::vector<size_t> lineStarts_;
  mutable size_t lastLine_ = 0;  // the index of the line last asked for
};

}  // namespace lexomat
