// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "pc/cp437.h"

namespace lexomat {

// A text file opened for reading: a line ends at CR LF, LF CR, a lone CR or a lone
// LF; only the first 255 characters of a line count; byte 26 ends the file. The file
// is read as a stream, a block at a time, however large it is: a line is read no
// further than its first 255 characters and the one after them, the rest of a longer
// one only when the next line (or Eof) is asked for, so a reader that stops at a line
// that was cut reads no more than the longest line. Eof holds once no bytes are left;
// a reader for a missing file is not open and at Eof.
class TextReader {
 public:
  TextReader();
  // Reads from an open descriptor, which the reader closes.
  static TextReader OfDescriptor(int fd);
  TextReader(TextReader&&) noexcept;
  TextReader& operator=(TextReader&&) noexcept;
  ~TextReader();
  bool IsOpen() const;
  bool Eof() const;
  // The next line; an empty line at the end of the file.
  Text ReadLine();
  // True when the line last read ran on beyond the first 255 characters.
  bool LineWasCut() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lexomat
