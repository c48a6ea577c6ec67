// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace lexomat::kvtml {

// Where in a KVTML document a text read from it stands, for a problem to name.

// Line and column (both from 1, the column counted in characters) of byte offsets in
// the document. The offsets asked for grow from entry to entry, so one walk over the
// text answers them all; within an entry they may go back, and then the walk starts
// again from where the entry begins.
class Places {
 public:
  struct Place {
    size_t offset = 0;
    int line = 1;
    int column = 1;
  };

  explicit Places(std::string_view text) : text_(text) {}

  // Goes to the offset and remembers it as the place to start again from.
  void Mark(size_t offset);
  Place At(size_t offset);

 private:
  void Seek(size_t offset);

  std::string_view text_;
  Place here_;
  Place mark_;
};

// A text as the parser gives it (references replaced by their characters, line ends
// made "\n") walked beside the same text in the document, to find where in the
// document a byte of it stands.
class TextInDocument {
 public:
  // The text read (value) stands in the document from start on; references: whether
  // the parser replaced references in it (not in CDATA).
  TextInDocument(std::string_view document, size_t start, std::string_view value, bool references)
      : raw_(document.substr(std::min(start, document.size()))),
        start_(start),
        value_(value),
        references_(references),
        asItStands_(raw_.substr(0, value.size()) == value) {}

  // The document offset of value[index]; the indexes asked for must grow.
  size_t OffsetOf(size_t index);

 private:
  void Step();

  std::string_view raw_;
  size_t start_;
  std::string_view value_;
  bool references_;
  bool asItStands_;
  size_t rawAt_ = 0;
  size_t valueAt_ = 0;
};

}  // namespace lexomat::kvtml
