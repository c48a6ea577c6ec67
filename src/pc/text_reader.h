// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "pc/cp437.h"

namespace lexomat {

// Where a text reader's bytes come from: a file, or memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes into buffer; 0 at the end, and after a read that failed.
  virtual size_t Read(char* buffer, size_t size) = 0;
};

// A text read line by line, as the PC's text files are: a line ends at CR LF, LF CR, a lone CR or a
// lone LF; only the first 255 characters of a line count; byte 26 ends the file. The file is read
// as a stream, a block at a time, however large it is: a line is read no further than its first 255
// characters and the one after them, the rest of a longer one only when the next line (or Eof) is
// asked for, so a reader that stops at a line that was cut reads no more than the longest line. Eof
// holds once no bytes are left; a reader for a missing file is not open and at Eof.
class TextReader {
 public:
  TextReader();
  explicit TextReader(std::unique_ptr<ByteSource> source);
  // Reads these bytes, as if they were a file's.
  static TextReader OfText(std::string bytes);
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
