// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/text_writer.h"

#include <utility>

namespace lexomat {
namespace {

// A text in memory, handed over whole on Commit.
class TextInMemory : public ByteSink {
 public:
  // The target is held by reference, so the string must outlive the writer.
  TextInMemory(std::string& target, std::function<int32_t(size_t)> freeSpace)
      : target_(target), freeSpace_(std::move(freeSpace)) {}
  bool Write(std::string_view bytes) override {
    // Once committed, the gathered bytes have been moved away, so later writes and a second Commit
    // are refused.
    if (finished_) return false;
    written_.append(bytes);
    return true;
  }
  bool Commit() override {
    if (finished_) return false;
    finished_ = true;
    // The target is first touched here, which is why a writer dropped earlier leaves the old text
    // whole.
    target_ = std::move(written_);
    return true;
  }
  bool Finished() const override { return finished_; }
  bool NoRoom() const override { return false; }
  // The callback gets the count of bytes gathered so far, since none of them has reached the
  // target yet; without a callback the answer is -1, unknown.
  int32_t FreeSpace() const override { return freeSpace_ ? freeSpace_(written_.size()) : -1; }

 private:
  std::string& target_;
  std::function<int32_t(size_t)> freeSpace_;
  std::string written_;
  bool finished_ = false;
};

}  // namespace

TextWriter::TextWriter() = default;
TextWriter::TextWriter(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {}
TextWriter::TextWriter(TextWriter&&) noexcept = default;
TextWriter& TextWriter::operator=(TextWriter&&) noexcept = default;
TextWriter::~TextWriter() = default;

TextWriter TextWriter::IntoText(std::string& text, std::function<int32_t(size_t)> freeSpace) {
  return TextWriter(std::make_unique<TextInMemory>(text, std::move(freeSpace)));
}

// A default-made or moved-from writer has no sink and so counts as not open.
bool TextWriter::IsOpen() const { return sink_ && !sink_->Finished(); }

bool TextWriter::WriteLine(const Text& line) { return WriteBytes(line + "\r\n"); }

bool TextWriter::WriteBytes(std::string_view bytes) { return sink_ && sink_->Write(bytes); }

bool TextWriter::Commit() { return sink_ && sink_->Commit(); }

// Asks the sink even when it has finished, unlike FreeSpace, because the reason for a failure is
// wanted after it.
bool TextWriter::NoRoom() const { return sink_ && sink_->NoRoom(); }

int32_t TextWriter::FreeSpace() const { return IsOpen() ? sink_->FreeSpace() : -1; }

}  // namespace lexomat
