// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pc/cp437.h"

namespace lexomat {

// Where a text writer's bytes go: a file that replaces another once complete, or
// memory.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the write failed; the sink is then spoilt and takes nothing more.
  virtual bool Write(std::string_view bytes) = 0;
  // Everything written takes its place; false when that failed.
  virtual bool Commit() = 0;
  // Committed, failed, or never made.
  virtual bool Finished() const = 0;
  // After a failure: true when the disk had no room.
  virtual bool NoRoom() const = 0;
  // The free bytes of the disk written on, what was written so far counted as
  // written; negative when it cannot be told.
  virtual int32_t FreeSpace() const = 0;
};

// A text being written. The lines take the place of the old text only on Commit; a
// writer dropped without Commit leaves the old text as it was. A writer that could not
// be made (missing folder, read-only target, no room for a new file) is not open;
// after Commit it is closed.
class TextWriter {
 public:
  TextWriter();
  explicit TextWriter(std::unique_ptr<ByteSink> sink);
  // Writes into memory: on Commit, text holds everything written. freeSpace (may be
  // empty: unknown) tells the free bytes of a disk the text would be on, given the
  // bytes written so far.
  static TextWriter IntoText(std::string& text,
                             std::function<int32_t(size_t written)> freeSpace = {});
  TextWriter(TextWriter&&) noexcept;
  TextWriter& operator=(TextWriter&&) noexcept;
  ~TextWriter();
  bool IsOpen() const;
  // Writes the text and CR LF; false when the write failed (the writer is then spoilt
  // and Commit fails too).
  bool WriteLine(const Text& line);
  // Writes the bytes as they are, the same way.
  bool WriteBytes(std::string_view bytes);
  // Replaces the target with what was written; false when that failed.
  bool Commit();
  // After a failed WriteLine or Commit, or for a writer that could not be made: true
  // when the disk had no room (it is full, its inodes are used up, or the user's
  // quota is).
  bool NoRoom() const;
  // The free bytes of the disk the text is written on, the lines gathered so far
  // counted as written; negative when the writer is not open.
  int32_t FreeSpace() const;

 private:
  std::unique_ptr<ByteSink> sink_;
};

}  // namespace lexomat
