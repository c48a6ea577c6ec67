#pragma once
#include <memory>

#include "platform/cp437.h"

namespace lexomat {

// A text file opened for reading: a line ends at CR LF, LF CR, a lone CR or a lone
// LF; only the first 255 characters of a line count; byte 26 ends the file. The file
// is read as a stream, a block at a time, however large it is. Eof holds once no
// bytes are left; a reader for a missing file is not open and at Eof.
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lexomat
