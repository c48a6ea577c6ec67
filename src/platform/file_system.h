#pragma once
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace lexomat {

// Attribute bits as the directory search reports them.
namespace FileAttr {
constexpr uint8_t ReadOnly = 1, Hidden = 2, System = 4, VolumeLabel = 8,
                  Directory = 16, Archive = 32, Any = 63;
}

struct DirectoryEntry {
  Text name;  // at most 12 characters, 8.3
  uint8_t attributes = 0;
};

// A file name split as the PC's file services split it.
struct SplitName {
  Text directory;  // up to and including the last backslash or colon
  Text name;       // from there to the first dot, at most 8 characters
  Text extension;  // from that dot on, at most 4 characters with the dot
};
SplitName SplitFileName(const Text& path);

// Points at which a test can make the file services fail (-1: never). The operation
// of a kind fails when its counter, counted from 0, reaches the figure: creates counts
// temporary files made, writes the lines and records written, renames the renames that
// put a finished file in place. Assign a fresh FileFaults to count from now on.
struct FileFaults {
  int failCreateAt = -1;
  int failWriteAt = -1;
  int failRenameAt = -1;
  int error = EIO;  // what the failed operation reports: ENOSPC plays a full disk
  int creates = 0, writes = 0, renames = 0;
};

class FileSystem;

// A text file opened for reading: a line ends at CR LF, LF CR, a lone CR or a lone
// LF; only the first 255 characters of a line count; byte 26 ends the file. The file
// is read as a stream, a block at a time, however large it is. Eof holds once no
// bytes are left; a reader for a missing file is not open and at Eof.
class TextReader {
 public:
  TextReader() = default;
  TextReader(TextReader&&) noexcept;
  TextReader& operator=(TextReader&&) noexcept;
  ~TextReader();
  bool IsOpen() const;
  bool Eof() const;
  // The next line; an empty line at the end of the file.
  Text ReadLine();

 private:
  friend class FileSystem;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A text file being written. The lines go to a temporary file beside the target,
// which replaces the target only on Commit; a writer dropped without Commit leaves
// the old file as it was. A writer that could not be made (missing folder, read-only
// target) is not open; after Commit it is closed.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(TextWriter&&) noexcept;
  TextWriter& operator=(TextWriter&&) noexcept;
  ~TextWriter();
  bool IsOpen() const;
  // Writes the text and CR LF; false when the write failed (the writer is then spoilt
  // and Commit fails too).
  bool WriteLine(const Text& line);
  // Replaces the target with what was written; false when that failed.
  bool Commit();
  // After a failed WriteLine or Commit: true when the disk had no room (it is full,
  // or the user's quota is used up). The temporary file is gone either way.
  bool NoRoom() const;

 private:
  friend class FileSystem;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The PC's file services on the host: drive C: is the folder the program was started
// in, no other drive exists, and nothing outside C:\ can be listed, read, written or
// removed. A symbolic link whose target lies on the drive stands for its target; one
// that leads off the drive, dangles or loops is not there. Every operation walks its
// path from the root one component at a time, so a link swapped in between two calls
// leads nowhere either. A folder or file whose owner lacks the write bit is
// write-protected, also for root. The layer keeps the current directory itself; the
// process's working directory never changes.
class FileSystem {
 public:
  explicit FileSystem(std::string hostRoot);
  ~FileSystem();

  // C:\ or C:\VOK\LATEIN (no backslash at the end but for the root).
  Text CurrentDirectory() const;
  // Relative or full, with or without drive letter; nothing changes on failure.
  bool ChangeDirectory(const Text& path);
  // Free bytes of the current drive, clamped to 2,147,483,647; negative when unknown.
  int32_t FreeSpace() const;
  // Matches of the pattern (* and ?, DOS style; may carry a directory part) in the
  // current directory, filtered by the attribute mask as DOS filters: plain, read-only
  // and archive entries always, hidden, system and directory entries only when asked
  // for. Below the root "." and ".." come first. Host names that are no 8.3 name
  // show as an alias such as MYL~3F2A.VOK.
  std::vector<DirectoryEntry> Search(const Text& pattern, uint8_t attributeMask) const;

  TextReader OpenText(const Text& path) const;
  TextWriter CreateText(const Text& path);
  // The first record of a record file; nothing when the file cannot be opened or is
  // shorter than one record.
  std::optional<std::string> ReadRecord(const Text& path, size_t recordSize) const;
  // Creates the file anew holding this one record; false when that failed, and then
  // *noRoom tells whether the disk had no room for it.
  bool WriteRecord(const Text& path, const std::string& record, bool* noRoom = nullptr);
  // Succeeds only for an existing file that is not read-only (nothing is written).
  bool CanOpenForWriting(const Text& path) const;
  // True when Delete would remove the file, told without touching it: it exists, is
  // not read-only, and its folder lets entries be removed (the owner's write bit, as
  // for files, so that it holds for root too).
  bool CanRemove(const Text& path) const;
  // Removes the file (a link, not what it leads to); the same rule as CanRemove.
  bool Delete(const Text& path);
  bool Exists(const Text& path) const;

  // Opens a file of C: for appending (the printer's spool file C:\LPT1.PRN) and
  // gives its descriptor, which the caller closes; a missing file is created in upper
  // case unless its folder is write-protected. -1 when the path names no regular file
  // (a folder, a FIFO, a device, a link off the drive) or a read-only one.
  int OpenForAppend(const Text& path);

  // The host path behind a DOS path, for showing: existing components as they are on
  // the disk (links on the drive followed), new ones in upper case; empty when the
  // path cannot name anything on C: or names what is not there for the PC (a link
  // off the drive, a FIFO). Files are opened through the calls above,
  // never by this name.
  std::string HostPath(const Text& path) const;

  // Tests inject free-space figures (clamped as the real one; nothing returns to the
  // real figure) and faults.
  void SetFreeSpaceOverride(std::optional<int64_t> bytes);
  // The figures the next calls of FreeSpace report, one a call; the last one then
  // stays as the override.
  void SetFreeSpaceSequence(std::vector<int64_t> figures);
  FileFaults& Faults();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lexomat
