#include "platform/text_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lexomat {
namespace {

constexpr size_t kMaxLineLength = 255;
constexpr char kEndOfFileByte = 26;

// The first CR or LF in the bytes, or their end; fast over a line that runs on for
// gigabytes.
const char* FindLineEnd(const char* start, const char* stop) {
  const void* cr = std::memchr(start, '\r', static_cast<size_t>(stop - start));
  const char* limit = cr != nullptr ? static_cast<const char*>(cr) : stop;
  const void* lf = std::memchr(start, '\n', static_cast<size_t>(limit - start));
  return lf != nullptr ? static_cast<const char*>(lf) : limit;
}

}  // namespace

// The file is read block by block as the lines are asked for; however large it is,
// no more than one block is held.
struct TextReader::Impl {
  static constexpr size_t kBlockSize = size_t{64} * 1024;

  int fd = -1;
  std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockSize);
  size_t begin = 0, end = 0;
  bool ended = false;  // the end of the file, a byte 26 or a read error reached

  explicit Impl(int file) : fd(file) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() { Close(); }

  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
    ended = true;
  }

  // True while bytes are left; reads the next block when the last one is used up.
  bool Available() {
    if (begin < end) return true;
    if (ended) return false;
    ssize_t n;
    do {
      n = read(fd, block.get(), kBlockSize);
    } while (n < 0 && errno == EINTR);
    begin = 0;
    end = n > 0 ? static_cast<size_t>(n) : 0;
    if (const void* eof = std::memchr(block.get(), kEndOfFileByte, end)) {
      end = static_cast<size_t>(static_cast<const char*>(eof) - block.get());
      Close();
    } else if (n <= 0) {
      Close();
    }
    return begin < end;
  }

  // Takes the byte when it is the one expected next.
  void Skip(char expected) {
    if (Available() && block[begin] == expected) ++begin;
  }

  Text ReadLine() {
    Text line;
    while (Available()) {
      const char* start = block.get() + begin;
      const char* stop = block.get() + end;
      const char* lineEnd = FindLineEnd(start, stop);
      line.append(start, std::min<size_t>(lineEnd - start, kMaxLineLength - line.size()));
      begin = static_cast<size_t>(lineEnd - block.get());
      if (lineEnd == stop) continue;
      // CR LF and LF CR end a line as one, a lone CR or LF alone.
      const char first = block[begin++];
      Skip(first == '\r' ? '\n' : '\r');
      break;
    }
    return line;
  }
};

TextReader::TextReader() = default;
TextReader::TextReader(TextReader&&) noexcept = default;
TextReader& TextReader::operator=(TextReader&&) noexcept = default;
TextReader::~TextReader() = default;

bool TextReader::IsOpen() const { return impl_ != nullptr; }

bool TextReader::Eof() const { return !impl_ || !impl_->Available(); }

Text TextReader::ReadLine() { return impl_ ? impl_->ReadLine() : Text(); }

TextReader TextReader::OfDescriptor(int fd) {
  TextReader reader;
  reader.impl_ = std::make_unique<Impl>(fd);
  return reader;
}

}  // namespace lexomat
