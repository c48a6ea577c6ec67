// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pc/cp437.h"
#include "pc/disk_hooks.h"
#include "pc/host_folder.h"

namespace lexomat {

// The free bytes of the disk that holds the folder, as the PC's free space reports
// them: the figure the hooks give (they may be null), else what is left once the
// bytes gathered and not yet written (unwritten) are on the disk, clamped to
// 2,147,483,647; negative when it cannot be told.
int32_t FreeSpaceAt(int folderFd, int64_t unwritten, DiskHooks* hooks);

// A text file being written. The lines go to a temporary file beside the target,
// which replaces the target only on Commit; a writer dropped without Commit leaves
// the old file as it was. A writer that could not be made (missing folder, read-only
// target, no room for a new file) is not open; after Commit it is closed.
class TextWriter {
 public:
  TextWriter();
  // Writes into the temporary file tempName (open as fd, which the writer closes) in
  // folder, to take the place of targetName there. unwritten counts the bytes that
  // all writers of one drive gathered and did not yet write; hooks may be null.
  TextWriter(HostFolder folder, std::string tempName, int fd, std::string targetName,
             std::shared_ptr<int64_t> unwritten, DiskHooks* hooks);
  // Begins replacing targetName in folder: a new temporary file beside it (named with
  // the next figures of tempCounter), which takes over the mode of a regular file it
  // replaces. Temporary files that ended programs left in the folder go first. Not
  // open when no temporary file can be made, and then NoRoom tells whether the disk
  // had no room for one (no free blocks or no free inodes).
  static TextWriter Replacing(HostFolder folder, const std::string& targetName,
                              unsigned& tempCounter, std::shared_ptr<int64_t> unwritten,
                              DiskHooks* hooks);
  // A writer that could not be made because creating its file failed with error.
  static TextWriter NotMade(int error);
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
  // quota is). The temporary file is gone either way.
  bool NoRoom() const;
  // The free bytes of the disk the file is written on (FreeSpaceAt), the lines
  // gathered so far counted as written; negative when the writer is not open.
  int32_t FreeSpace() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lexomat
