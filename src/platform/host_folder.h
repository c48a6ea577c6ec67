// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <dirent.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lexomat {

// The folder the program was started in, as the host names it; "." when it cannot be told.
std::string WorkingFolder();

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

 private:
  HostFolder(std::string rootPath, std::string rootReal, int rootFd);
  bool Up();
  bool Push(const std::string& name);
  std::optional<Entry> Walk(const std::string& name, int& links) const;
  bool EnterCounting(const std::string& name, int& links);
  std::optional<std::string> FollowTarget(std::string target, int& links);

  std::string rootPath_, rootReal_;
  std::vector<int> fds_;
  std::vector<std::string> names_;
};

struct HostFolder::Entry {
  HostFolder folder;
  std::string name;
};

}  // namespace lexomat
