// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/text_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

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

// The text is read block by block as the lines are asked for; however large it is,
// no more than one block is held.
struct TextReader::Impl {
  static constexpr size_t kBlockSize = size_t{64} * 1024;

  // The first read takes no more than the longest line and its end, so a reader that
  // decides by the first line (is this a vocabulary file?) reads no further.
  static constexpr size_t kFirstReadSize = kMaxLineLength + 2;

  std::unique_ptr<ByteSource> source;
  std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockSize);
  size_t begin = 0, end = 0;
  bool ended = false;  // the end of the file, a byte 26 or a read error reached
  bool firstRead = true;
  bool midLine = false;  // the last line read runs on; the rest is passed over when asked
  bool cut = false;      // the last line read was longer than the longest line

  explicit Impl(std::unique_ptr<ByteSource> from) : source(std::move(from)) {}

  void Close() {
    source.reset();
    ended = true;
  }

  // True while bytes are left; reads the next block when the last one is used up.
  bool Available() {
    if (begin < end) return true;
    if (ended) return false;
    const size_t size = firstRead ? kFirstReadSize : kBlockSize;
    firstRead = false;
    begin = 0;
    end = source->Read(block.get(), size);
    if (const void* eof = std::memchr(block.get(), kEndOfFileByte, end)) {
      end = static_cast<size_t>(static_cast<const char*>(eof) - block.get());
      Close();
    } else if (end == 0) {
      Close();
    }
    return begin < end;
  }

  // Takes the byte when it is the one expected next.
  void Skip(char expected) {
    if (Available() && block[begin] == expected) ++begin;
  }

  // Takes the line end at `begin`: CR LF and LF CR end a line as one, a lone CR or LF
  // alone.
  void TakeLineEnd() {
    const char first = block[begin++];
    Skip(first == '\r' ? '\n' : '\r');
  }

  // Passes over the rest of a line that ran on, up to and with its end.
  void PassRestOfLine() {
    if (!midLine) return;
    midLine = false;
    while (Available()) {
      const char* lineEnd = FindLineEnd(block.get() + begin, block.get() + end);
      begin = static_cast<size_t>(lineEnd - block.get());
      if (begin == end) continue;
      TakeLineEnd();
      return;
    }
  }

  Text ReadLine() {
    PassRestOfLine();
    cut = false;
    Text line;
    while (Available()) {
      const char* start = block.get() + begin;
      const char* stop = block.get() + end;
      const char* lineEnd = FindLineEnd(start, stop);
      const size_t take = std::min<size_t>(lineEnd - start, kMaxLineLength - line.size());
      line.append(start, take);
      begin += take;
      if (start + take < lineEnd) {
        // Longer than the longest line: the rest is read only when the next line is.
        cut = true;
        midLine = true;
        break;
      }
      if (lineEnd == stop) continue;
      TakeLineEnd();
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

bool TextReader::Eof() const {
  if (!impl_) return true;
  impl_->PassRestOfLine();
  return !impl_->Available();
}

bool TextReader::LineWasCut() const { return impl_ && impl_->cut; }

Text TextReader::ReadLine() { return impl_ ? impl_->ReadLine() : Text(); }

TextReader::TextReader(std::unique_ptr<ByteSource> source)
    : impl_(std::make_unique<Impl>(std::move(source))) {}

namespace {

class BytesInMemory : public ByteSource {
 public:
  explicit BytesInMemory(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Read(char* buffer, size_t size) override {
    const size_t n = bytes_.copy(buffer, size, taken_);
    taken_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t taken_ = 0;
};

}  // namespace

TextReader TextReader::OfText(std::string bytes) {
  return TextReader(std::make_unique<BytesInMemory>(std::move(bytes)));
}

}  // namespace lexomat
