// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <dirent.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lexomat {

// The folder the program was started in, as the host names it; "." when it cannot be told.
std::string WorkingFolder();

// The work one name's links may cost: every step of their targets (each folder
// entered, each `.` and `..`) and every link read counts one. A name that needs more
// leads nowhere, as a loop does, so no link, however long its targets or however many
// links it passes, costs more than this; an honest link needs a few steps.
constexpr int kLinkStepBudget = 64;
// As many links as the host itself follows in one path; more count as a loop.
constexpr int kMaxLinks = 40;

// The steps links have cost this process so far, for the tests and benchmarks that
// count the work of an action.
uint64_t LinkStepsTaken();

// A folder of the drive held open: the directory descriptors from the drive's root
// down to it, with the host name of each step. Every name is opened relative to a
// descriptor and never followed as a link by the kernel; a link is read and walked
// here, step by step from the descriptors held, so nothing outside the root can be
// reached, whatever changes on the disk between two calls.
class HostFolder {
 public:
  // The root of a drive; nothing when the folder cannot be opened.
  static std::optional<HostFolder> OpenRoot(const std::string& hostPath);

  HostFolder(HostFolder&& other) noexcept;
  HostFolder& operator=(HostFolder&& other) noexcept;
  HostFolder(const HostFolder&) = delete;
  HostFolder& operator=(const HostFolder&) = delete;
  ~HostFolder();

  // A second handle on the same folder.
  std::optional<HostFolder> Clone() const;

  int Fd() const { return fds_.back(); }
  // The host path of the folder: the root's path and the names below it.
  std::string HostPath() const;
  // True when the owner may write into the folder (the PC's write protection).
  bool Writable() const;
  // A listing of the folder, read through a descriptor of its own so that the
  // folder's descriptor keeps its place; nullptr when it cannot be read.
  DIR* OpenListing() const;

  // An entry of a folder as it stands once the links on the drive have been
  // followed: the folder that really holds it and its name there ("." for the folder
  // itself). The entry need not exist. Nothing when a link leads outside the drive,
  // dangles in a missing folder or loops.
  struct Entry;
  std::optional<Entry> Resolve(const std::string& name) const;

  // Enters the subfolder of that name, following links that stay on the drive.
  bool Enter(const std::string& name);

  // Opens the entry (flags as for openat; the last step never follows a link); -1 on
  // failure with errno set.
  int Open(const std::string& name, int flags, mode_t mode = 0) const;

  // True while the folder is still where it was entered: each folder held is found
  // again under its name in the one above it, from the root down, by device and
  // inode. A folder moved off the drive (or elsewhere on it) meanwhile is not.
  bool StillOnDrive() const;
  // The same, and the folder still holds the file open as fd under that name.
  bool StillHolds(const std::string& name, int fd) const;

 private:
  struct Budget;
  HostFolder(std::string rootPath, std::string rootReal, int rootFd);
  bool Up();
  bool Push(const std::string& name);
  std::optional<std::string> FollowLinks(std::string name, Budget& budget);
  bool StepInto(std::string name, Budget& budget);
  std::optional<std::string> FollowTarget(std::string target, Budget& budget);

  std::string rootPath_, rootReal_;
  std::vector<int> fds_;
  std::vector<std::string> names_;
};

struct HostFolder::Entry {
  HostFolder folder;
  std::string name;
};

}  // namespace lexomat
