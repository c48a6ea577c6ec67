// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/disk_hooks.h"
#include "host/host_folder.h"
#include "pc/code_page.h"
#include "pc/file_system.h"

namespace lexomat {

// A file of the drive held open for appending (the printer's spool file), with the
// folder it was opened in.
class AppendedFile {
 public:
  AppendedFile() = default;
  AppendedFile(HostFolder folder, std::string name, int fd);
  AppendedFile(AppendedFile&& other) noexcept;
  AppendedFile& operator=(AppendedFile&& other) noexcept;
  AppendedFile(const AppendedFile&) = delete;
  AppendedFile& operator=(const AppendedFile&) = delete;
  ~AppendedFile() { Close(); }

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  // True while the file is still in its folder under its name and the folder still
  // where it was on the drive, so that what is written now lands on the drive.
  bool StillOnDrive() const;
  void Close();
  // Gives up the descriptor to the caller, who closes it.
  int Release();

 private:
  std::optional<HostFolder> folder_;
  std::string name_;
  int fd_ = -1;
};

// The PC's file services on the host: drive C: is the folder the program was started
// in, no other drive exists, and nothing outside C:\ can be listed, read, written or
// removed. A symbolic link whose target lies on the drive stands for its target; one
// that leads off the drive, dangles or loops is not there. Every operation walks its
// path from the root one component at a time, so a link swapped in between two calls
// leads nowhere either. A folder or file whose owner lacks the write bit is
// write-protected, also for root. The layer keeps the current directory itself; the
// process's working directory never changes.
class HostFileSystem : public FileSystem {
 public:
  // Drive C: on the host folder; hooks (may be null) let a test change what the
  // disk reports. The code page gives the bytes of DOS names their letters in host
  // names; it must outlive the drive.
  explicit HostFileSystem(std::string hostRoot, DiskHooks* hooks = nullptr,
                          const CodePage& page = CodePage::Pc437());
  ~HostFileSystem() override;
  HostFileSystem(const HostFileSystem&) = delete;
  HostFileSystem& operator=(const HostFileSystem&) = delete;

  // C:\ or C:\VOK\LATEIN (no backslash at the end but for the root).
  Text CurrentDirectory() const override;
  // Relative or full, with or without drive letter; nothing changes on failure.
  bool ChangeDirectory(const Text& path) override;
  // Free bytes of the current drive, clamped to 2,147,483,647; negative when unknown.
  // A folder of the drive may lie on a disk of its own (a mount point): the figure is
  // that of the disk that holds the current directory.
  int32_t FreeSpace() const override;
  // The same for the disk a file of that path would be written on (its folder, a
  // link on the drive followed); that of the current directory when the path names
  // nothing that may be written.
  int32_t FreeSpace(const Text& path) const override;
  // Matches of the pattern (* and ?, DOS style; may carry a directory part) in the
  // current directory, filtered by the attribute mask as DOS filters: plain, read-only
  // and archive entries always, hidden, system and directory entries only when asked
  // for. Below the root "." and ".." come first. Host names that are no 8.3 name
  // show as an alias such as MYL~3F2A.VOK.
  std::vector<DirectoryEntry> Search(const Text& pattern, uint8_t attributeMask) const override;

  TextReader OpenText(const Text& path) const override;
  TextWriter CreateText(const Text& path) override;
  // The first record of a record file; nothing when the file cannot be opened or is
  // shorter than one record.
  std::optional<std::string> ReadRecord(const Text& path, size_t recordSize) const override;
  // Creates the file anew holding this one record; false when that failed, and then
  // *noRoom tells whether the disk had no room for it.
  bool WriteRecord(const Text& path, const std::string& record, bool* noRoom = nullptr) override;
  // Succeeds only for an existing file that is not read-only (nothing is written).
  bool CanOpenForWriting(const Text& path) const override;
  // True when Delete would remove the file, told without touching it: it exists, is
  // not read-only, and its folder lets entries be removed (the owner's write bit, as
  // for files, so that it holds for root too).
  bool CanRemove(const Text& path) const override;
  // Removes the file (a link, not what it leads to); the same rule as CanRemove.
  bool Delete(const Text& path) override;
  bool Exists(const Text& path) const override;

  // Opens a file of C: for appending (the printer's spool file C:\LPT1.PRN) and
  // gives its descriptor, which the caller closes; a missing file is created in upper
  // case unless its folder is write-protected. -1 when the path names no regular file
  // (a folder, a FIFO, a device, a link off the drive) or a read-only one.
  int OpenForAppend(const Text& path);
  // The same, held with its place on the drive.
  AppendedFile OpenToAppend(const Text& path);

  // The host path behind a DOS path, for showing: existing components as they are on
  // the disk (links on the drive followed), new ones in upper case; empty when the
  // path cannot name anything on C: or names what is not there for the PC (a link
  // off the drive, a FIFO). Files are opened through the calls above,
  // never by this name.
  std::string HostPath(const Text& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lexomat
