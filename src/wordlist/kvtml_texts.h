// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexomat::kvtml {

// The texts of a KVTML document as the format has them (see kvtml.h): blanks at their
// ends that do not count, and the German translation's meanings, separated by ";",
// with "\;" and "\\" for a ";" and a "\" that belong to a meaning.

// A piece of a text: the bytes from begin to end.
struct Span {
  size_t begin = 0;
  size_t end = 0;
  bool Empty() const { return begin >= end; }
};

// The span without the blanks (and invisible characters) at its ends.
Span Trimmed(std::string_view text, Span span);

// The pieces of a German text between the ";" that no "\" escapes.
void MeaningSpans(std::string_view text, std::vector<Span>& spans);

// A meaning with "\;" and "\\" read as ";" and "\".
std::string Unescaped(std::string_view piece);

// A meaning as the German text holds it: what Unescaped reads back as the meaning.
std::string Escaped(std::string_view meaning);

// Where the byte of an Unescaped meaning stands in the piece it was read from.
size_t EscapedIndex(std::string_view piece, size_t byte);

// Where the character with the index begins in the UTF-8 text.
size_t ByteOfCharacter(std::string_view utf8, size_t index);

}  // namespace lexomat::kvtml
