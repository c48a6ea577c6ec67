// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/text_reader.h"
#include "pc/text_writer.h"

namespace lexomat {

// Attribute bits as the directory search reports them.
namespace FileAttr {
constexpr uint8_t ReadOnly = 1, Hidden = 2, System = 4, VolumeLabel = 8, Directory = 16,
                  Archive = 32, Any = 63;
}

struct DirectoryEntry {
  Text name;  // at most 12 characters, 8.3
  uint8_t attributes = 0;
};

// The PC's file services: drive C: with its folders, and no other drive. Paths are
// DOS paths in the PC's code page, relative to the current directory or full, with or
// without the drive letter.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // C:\ or C:\VOK\LATEIN (no backslash at the end but for the root).
  virtual Text CurrentDirectory() const = 0;
  // Nothing changes on failure.
  virtual bool ChangeDirectory(const Text& path) = 0;
  // Free bytes of the current drive, clamped to 2,147,483,647; negative when unknown.
  // A folder of the drive may lie on a disk of its own (a mount point): the figure is
  // that of the disk that holds the current directory.
  virtual int32_t FreeSpace() const = 0;
  // The same for the disk a file of that path would be written on (its folder, a
  // link on the drive followed); that of the current directory when the path names
  // nothing that may be written.
  virtual int32_t FreeSpace(const Text& path) const = 0;
  // Matches of the pattern (* and ?, DOS style; may carry a directory part) in the
  // current directory, filtered by the attribute mask as DOS filters: plain, read-only
  // and archive entries always, hidden, system and directory entries only when asked
  // for. Below the root "." and ".." come first.
  virtual std::vector<DirectoryEntry> Search(const Text& pattern, uint8_t attributeMask) const = 0;

  // A text file read line by line; not open when the path names no readable file.
  virtual TextReader OpenText(const Text& path) const = 0;
  // A text file that replaces the one of that name once it is committed, all of it
  // written; until then the old one stays as it was.
  virtual TextWriter CreateText(const Text& path) = 0;
  // The first record of a record file; nothing when the file cannot be opened or is
  // shorter than one record.
  virtual std::optional<std::string> ReadRecord(const Text& path, size_t recordSize) const = 0;
  // Creates the file anew holding this one record; false when that failed, and then
  // *noRoom tells whether the disk had no room for it.
  virtual bool WriteRecord(const Text& path, const std::string& record, bool* noRoom = nullptr) = 0;
  // Succeeds only for an existing file that is not read-only (nothing is written).
  virtual bool CanOpenForWriting(const Text& path) const = 0;
  // True when Delete would remove the file, told without touching it: it exists, is
  // not read-only, and its folder lets entries be removed.
  virtual bool CanRemove(const Text& path) const = 0;
  // Removes the file; the same rule as CanRemove.
  virtual bool Delete(const Text& path) = 0;
  virtual bool Exists(const Text& path) const = 0;
};

}  // namespace lexomat
