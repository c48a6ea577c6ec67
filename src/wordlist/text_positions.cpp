// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/text_positions.h"

#include <algorithm>

namespace lexomat {

TextPositions::TextPositions(std::string_view text) : text_(text) {
  lineStarts_.push_back(0);
  for (size_t i = 0; i < text.size(); ++i) {
    const bool crBeforeLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if ((text[i] == '\n' || text[i] == '\r') && !crBeforeLf) lineStarts_.push_back(i + 1);
  }
}

int TextPositions::Line(size_t offset) const {
  // Mostly the line last asked for, or one of the next few.
  for (size_t line = lastLine_; line < lineStarts_.size() && line < lastLine_ + 4; ++line) {
    if (lineStarts_[line] > offset) break;
    if (line + 1 == lineStarts_.size() || lineStarts_[line + 1] > offset) {
      lastLine_ = line;
      return static_cast<int>(line + 1);
    }
  }
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  lastLine_ = static_cast<size_t>(after - lineStarts_.begin()) - 1;
  return static_cast<int>(lastLine_ + 1);
}

int TextPositions::Column(size_t offset) const {
  const size_t start = lineStarts_[static_cast<size_t>(Line(offset) - 1)];
  int column = 1;
  for (size_t i = start; i < offset && i < text_.size(); ++i) {
    if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

}  // namespace lexomat
