// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace lexomat {

std::string WorkingFolder() {
  std::string path(PATH_MAX, '\0');
  if (getcwd(path.data(), path.size()) == nullptr) return ".";
  path.resize(path.find('\0'));
  return path;
}

namespace {

std::atomic<uint64_t> linkSteps{0};

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool IsLink(int folderFd, const std::string& name) {
  struct stat st;
  return fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

std::string ReadLink(int folderFd, const std::string& name) {
  char target[PATH_MAX];
  ssize_t n = readlinkat(folderFd, name.c_str(), target, sizeof target);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return std::string();
  return std::string(target, static_cast<size_t>(n));
}

std::vector<std::string> SplitHostPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The part of an absolute link target below the root; nothing when it lies outside.
std::optional<std::string> BelowRoot(const std::string& target, const std::string& rootReal) {
  if (rootReal == "/") return target;
  if (target.compare(0, rootReal.size(), rootReal) != 0) return std::nullopt;
  if (target.size() > rootReal.size() && target[rootReal.size()] != '/') return std::nullopt;
  return target.substr(rootReal.size());
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

uint64_t LinkStepsTaken() { return linkSteps.load(std::memory_order_relaxed); }

// What the links of one name have cost so far.
struct HostFolder::Budget {
  int steps = 0;
  int links = 0;

  // Spends a step; false once the budget is spent.
  bool Step() {
    linkSteps.fetch_add(1, std::memory_order_relaxed);
    return ++steps <= kLinkStepBudget;
  }
  bool Link() { return Step() && ++links <= kMaxLinks; }
  // Whether that many steps are still left.
  bool Affords(size_t count) const {
    return steps <= kLinkStepBudget && count <= static_cast<size_t>(kLinkStepBudget - steps);
  }
};

HostFolder::HostFolder(std::string rootPath, std::string rootReal, int rootFd)
    : rootPath_(std::move(rootPath)), rootReal_(std::move(rootReal)), fds_{rootFd} {}

std::optional<HostFolder> HostFolder::OpenRoot(const std::string& hostPath) {
  int fd = open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char* real = realpath(hostPath.c_str(), nullptr);
  std::string rootReal = real != nullptr ? real : std::string();
  std::free(real);
  return HostFolder(hostPath, rootReal, fd);
}

HostFolder::HostFolder(HostFolder&& other) noexcept
    : rootPath_(std::move(other.rootPath_)),
      rootReal_(std::move(other.rootReal_)),
      fds_(std::move(other.fds_)),
      names_(std::move(other.names_)) {
  other.fds_.clear();
}

HostFolder& HostFolder::operator=(HostFolder&& other) noexcept {
  if (this != &other) {
    for (int fd : fds_) close(fd);
    rootPath_ = std::move(other.rootPath_);
    rootReal_ = std::move(other.rootReal_);
    fds_ = std::move(other.fds_);
    names_ = std::move(other.names_);
    other.fds_.clear();
  }
  return *this;
}

HostFolder::~HostFolder() {
  for (int fd : fds_) close(fd);
}

std::optional<HostFolder> HostFolder::Clone() const {
  HostFolder copy(rootPath_, rootReal_, fcntl(fds_[0], F_DUPFD_CLOEXEC, 0));
  if (copy.fds_[0] < 0) {
    copy.fds_.clear();
    return std::nullopt;
  }
  for (size_t i = 1; i < fds_.size(); ++i) {
    int fd = fcntl(fds_[i], F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    copy.fds_.push_back(fd);
    copy.names_.push_back(names_[i - 1]);
  }
  return copy;
}

std::string HostFolder::HostPath() const {
  std::string path = rootPath_;
  for (const std::string& name : names_) path += (path == "/" ? "" : "/") + name;
  return path;
}

bool HostFolder::Writable() const {
  struct stat st;
  return fstat(Fd(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

DIR* HostFolder::OpenListing() const {
  int fd = openat(Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) close(fd);
  return dir;
}

bool HostFolder::Up() {
  if (fds_.size() == 1) return false;  // above the root lies nothing of the drive
  close(fds_.back());
  fds_.pop_back();
  names_.pop_back();
  return true;
}

bool HostFolder::Push(const std::string& name) {
  int fd = openat(Fd(), name.c_str(), kDirectoryFlags);
  if (fd < 0) return false;
  fds_.push_back(fd);
  names_.push_back(name);
  return true;
}

// Follows the name while it is a link, the folder walking along each target from the
// descriptors held; gives back the last name, which is no link ("." for the folder
// itself).
std::optional<std::string> HostFolder::FollowLinks(std::string name, Budget& budget) {
  for (;;) {
    if (name == ".") return name;
    if (name == "..") {
      if (!Up()) return std::nullopt;
      return ".";
    }
    if (!IsLink(Fd(), name)) return name;
    if (!budget.Link()) return std::nullopt;
    std::optional<std::string> last = FollowTarget(ReadLink(Fd(), name), budget);
    if (!last) return std::nullopt;
    name = std::move(*last);
  }
}

// One step of a link's target: into the subfolder of that name (a link followed), up
// for "..". A folder that is no link costs one call.
bool HostFolder::StepInto(std::string name, Budget& budget) {
  if (!budget.Step()) return false;
  if (name == ".") return true;
  if (name == "..") return Up();
  if (Push(name)) return true;
  std::optional<std::string> last = FollowLinks(std::move(name), budget);
  return last && (*last == "." || Push(*last));
}

// Walks along a link's target up to its last step, which it gives back: an absolute
// target from the root, when it points below it. Nothing when the target is empty,
// leads off the drive or needs more than the budget.
std::optional<std::string> HostFolder::FollowTarget(std::string target, Budget& budget) {
  if (target.empty()) return std::nullopt;
  if (target[0] == '/') {
    std::optional<std::string> below = BelowRoot(target, rootReal_);
    if (!below || rootReal_.empty()) return std::nullopt;
    target = *below;
    while (Up()) {
    }
  }
  std::vector<std::string> steps = SplitHostPath(target);
  std::string last = steps.empty() ? "." : steps.back();
  if (!steps.empty()) steps.pop_back();
  // A target with more steps than are left would be walked in vain.
  if (!budget.Affords(steps.size())) return std::nullopt;
  for (std::string& step : steps) {
    if (!StepInto(std::move(step), budget)) return std::nullopt;
  }
  return last;
}

std::optional<HostFolder::Entry> HostFolder::Resolve(const std::string& name) const {
  std::optional<HostFolder> folder = Clone();
  if (!folder) return std::nullopt;
  Budget budget;
  std::optional<std::string> last = folder->FollowLinks(name, budget);
  if (!last) return std::nullopt;
  return Entry{std::move(*folder), std::move(*last)};
}

bool HostFolder::Enter(const std::string& name) {
  std::optional<Entry> entry = Resolve(name);
  if (!entry || (entry->name != "." && !entry->folder.Push(entry->name))) return false;
  *this = std::move(entry->folder);
  return true;
}

bool HostFolder::StillOnDrive() const {
  for (size_t i = 0; i < names_.size(); ++i) {
    struct stat named, held;
    if (fstatat(fds_[i], names_[i].c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        fstat(fds_[i + 1], &held) != 0 || !SameFile(named, held)) {
      return false;
    }
  }
  return true;
}

bool HostFolder::StillHolds(const std::string& name, int fd) const {
  struct stat named, open;
  return StillOnDrive() && fstatat(Fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         fstat(fd, &open) == 0 && SameFile(named, open);
}

int HostFolder::Open(const std::string& name, int flags, mode_t mode) const {
  std::optional<Entry> entry = Resolve(name);
  if (!entry) {
    errno = ELOOP;
    return -1;
  }
  return openat(entry->folder.Fd(), entry->name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace lexomat
