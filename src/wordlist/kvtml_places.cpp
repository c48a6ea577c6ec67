// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/kvtml_places.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "pc/utf8.h"

namespace lexomat::kvtml {
namespace {

// Converts byte offsets in a document to lines and columns, and indexes in a parsed text back to
// byte offsets in the raw one. Both walks keep their position between calls, so asking in
// ascending order costs one pass over the text. Columns count characters, not bytes: UTF-8
// continuation bytes are left out, so "ä" is one column.
int Characters(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

size_t CharacterLength(char lead) {
  return 1 + static_cast<size_t>(Utf8Continuations(static_cast<uint8_t>(lead)));
}

bool IsDigit(char c, bool hex) {
  const auto byte = static_cast<unsigned char>(c);
  return hex ? std::isxdigit(byte) != 0 : std::isdigit(byte) != 0;
}

// The length of the reference at the start of raw (at a "&") that the parser replaced
// by its character; 0 where it left the "&" as it stands.
size_t ReferenceLength(std::string_view raw) {
  for (std::string_view named : {"&amp;", "&lt;", "&gt;", "&apos;", "&quot;"}) {
    if (raw.starts_with(named)) return named.size();
  }
  if (!raw.starts_with("&#")) return 0;
  const bool hex = raw.size() > 2 && raw[2] == 'x';
  const size_t digits = hex ? 3 : 2;
  size_t at = digits;
  while (at < raw.size() && IsDigit(raw[at], hex)) ++at;
  // Needs at least one digit and the closing ";": "&#xE4;" gives 6, "&#;" gives 0.
  return at > digits && at < raw.size() && raw[at] == ';' ? at + 1 : 0;
}

}  // namespace

void Places::Mark(size_t offset) {
  Seek(offset);
  mark_ = here_;
}

Places::Place Places::At(size_t offset) {
  Seek(offset);
  return here_;
}

void Places::Seek(size_t offset) {
  offset = std::min(offset, text_.size());
  // Counting only runs forward. For an earlier offset it resumes from the mark if that isn't past
  // the offset, otherwise from the document's start.
  if (offset < here_.offset) here_ = offset >= mark_.offset ? mark_ : Place{};
  if (offset == here_.offset) return;
  const std::string_view passed = text_.substr(here_.offset, offset - here_.offset);
  size_t lineEnd = passed.find('\n');
  if (lineEnd == std::string_view::npos) {
    here_.column += Characters(passed);
  } else {
    size_t lastLineEnd = 0;
    do {
      ++here_.line;
      lastLineEnd = lineEnd;
      lineEnd = passed.find('\n', lastLineEnd + 1);
    } while (lineEnd != std::string_view::npos);
    // The column restarts after the last line feed passed: "ab\ncd" moves one line down, to column
    // 3.
    here_.column = 1 + Characters(passed.substr(lastLineEnd + 1));
  }
  here_.offset = offset;
}

size_t TextInDocument::OffsetOf(size_t index) {
  index = std::min(index, value_.size());
  if (asItStands_) return start_ + index;  // no reference or line end in the way
  while (valueAt_ < index && rawAt_ < raw_.size()) Step();
  return start_ + rawAt_;
}

void TextInDocument::Step() {
  const std::string_view rest = raw_.substr(rawAt_);
  if (references_ && rest[0] == '&') {
    if (const size_t length = ReferenceLength(rest)) {
      rawAt_ += length;
      // The character may take several bytes in the value: "&#228;" is six raw bytes but two in
      // UTF-8.
      valueAt_ += CharacterLength(value_[valueAt_]);
      return;
    }
  }
  if (rest[0] == '\r') {
    // The parser turns "\r\n" and a lone "\r" into one line feed, so the value moves by one either
    // way.
    rawAt_ += rest.starts_with("\r\n") ? 2 : 1;
    valueAt_ += 1;
    return;
  }
  const size_t length = CharacterLength(rest[0]);
  rawAt_ += length;
  valueAt_ += length;
}

}  // namespace lexomat::kvtml
