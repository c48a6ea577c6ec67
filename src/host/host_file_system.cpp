// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <utility>

#include "host/host_listing.h"
#include "host/host_names.h"
#include "host/host_text_files.h"
#include "host/replacing_file.h"
#include "pc/dos_names.h"

namespace lexomat {
namespace {

// Opens a regular file of the drive; -1 for anything else (a folder, a FIFO, a
// device), and, when it is opened for writing, for a file without the owner's write
// bit. A FIFO never blocks the opening.
int OpenRegularFile(const HostFolder& folder, const std::string& host, int flags) {
  int fd = folder.Open(host, flags | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (writing && (st.st_mode & S_IWUSR) == 0) ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

bool ReadAll(int fd, std::string& out, size_t limit) {
  char buffer[4096];
  while (out.size() < limit) {
    ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

AppendedFile::AppendedFile(HostFolder folder, std::string name, int fd)
    : folder_(std::move(folder)), name_(std::move(name)), fd_(fd) {}

AppendedFile::AppendedFile(AppendedFile&& other) noexcept
    : folder_(std::move(other.folder_)), name_(std::move(other.name_)), fd_(other.Release()) {}

AppendedFile& AppendedFile::operator=(AppendedFile&& other) noexcept {
  if (this != &other) {
    Close();
    folder_ = std::move(other.folder_);
    name_ = std::move(other.name_);
    fd_ = other.Release();
  }
  return *this;
}

bool AppendedFile::StillOnDrive() const {
  return fd_ >= 0 && folder_ && folder_->StillHolds(name_, fd_);
}

void AppendedFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int AppendedFile::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

struct HostFileSystem::Impl {
  explicit Impl(const CodePage& codePage) : page(codePage) {}

  const CodePage& page;
  std::optional<HostFolder> root;
  std::vector<Text> current;  // the current directory of C:, below the root
  DiskHooks* hooks = nullptr;
  std::shared_ptr<int64_t> unwritten = std::make_shared<int64_t>(0);
  unsigned tempCounter = 0;

  // The folder of the first `count` components, each an existing directory.
  std::optional<HostFolder> Folder(const std::vector<Text>& components, size_t count) const {
    std::optional<HostFolder> folder = root ? root->Clone() : std::nullopt;
    for (size_t i = 0; i < count && folder; ++i) {
      // Entering follows the name's links once; a name of anything but a folder
      // cannot be entered.
      std::optional<HostName> name = FindName(*folder, components[i], page);
      if (!name || !folder->Enter(name->host)) return std::nullopt;
    }
    return folder;
  }

  // A path that names a file: its folder, its DOS name and the entry by that name if
  // there is one.
  struct Target {
    HostFolder folder;
    Text name;
    std::optional<HostEntry> entry;
  };

  std::optional<Target> Locate(const Text& path) const {
    std::optional<DosPath> dos = ParsePath(path, current, page);
    if (!dos || !dos->endsInName || dos->components.empty()) return std::nullopt;
    const std::vector<Text>& components = dos->components;
    std::optional<HostFolder> folder = Folder(components, components.size() - 1);
    if (!folder) return std::nullopt;
    std::optional<HostEntry> entry = FindEntry(*folder, components.back(), page);
    return Target{std::move(*folder), components.back(), std::move(entry)};
  }

  std::optional<Target> LocateFile(const Text& path) const {
    std::optional<Target> target = Locate(path);
    if (!target || !target->entry || target->entry->isDirectory) return std::nullopt;
    return target;
  }

  // A file that is not read-only, in a folder that lets entries go: the owner's
  // write bit, as for files, so that it holds for root too.
  static bool Removable(const Target& file) {
    return !file.entry->ReadOnly() && file.folder.Writable() &&
           faccessat(file.folder.Fd(), ".", W_OK | X_OK, 0) == 0;
  }

  // Where a new or replaced file goes: the folder that really holds the file (a
  // link on the drive is written through) and the host name. Nothing when the name
  // belongs to a directory or a read-only file, or the folder is write-protected.
  std::optional<HostFolder::Entry> Destination(const Text& path) const {
    std::optional<Target> target = Locate(path);
    if (!target) return std::nullopt;
    std::optional<HostFolder::Entry> destination;
    if (!target->entry) {
      destination = HostFolder::Entry{std::move(target->folder), HostNameOf(target->name, page)};
    } else if (!target->entry->isDirectory && !target->entry->ReadOnly()) {
      destination = target->folder.Resolve(target->entry->host);
    }
    if (!destination || destination->name == "." || !destination->folder.Writable()) {
      return std::nullopt;
    }
    return destination;
  }

  // Starts replacing the file a path names; not open when it may not be written or
  // no temporary file could be made.
  TextWriter BeginReplace(const Text& path) {
    std::optional<HostFolder::Entry> destination = Destination(path);
    if (!destination) return TextWriter();
    if (hooks != nullptr) {
      if (const int error = hooks->Fault(DiskHooks::Step::kCreate); error != 0) {
        return FileNotMade(error);
      }
    }
    return ReplacingFileOf(std::move(destination->folder), destination->name, tempCounter,
                           unwritten, hooks);
  }
};

HostFileSystem::HostFileSystem(std::string hostRoot, DiskHooks* hooks, const CodePage& page)
    : impl_(std::make_unique<Impl>(page)) {
  impl_->hooks = hooks;
  while (hostRoot.size() > 1 && hostRoot.back() == '/') hostRoot.pop_back();
  impl_->root = HostFolder::OpenRoot(hostRoot.empty() ? "." : hostRoot);
}

HostFileSystem::~HostFileSystem() = default;

Text HostFileSystem::CurrentDirectory() const {
  Text path = "C:";
  for (const Text& component : impl_->current) path += "\\" + component;
  return impl_->current.empty() ? path + "\\" : path;
}

bool HostFileSystem::ChangeDirectory(const Text& path) {
  if (path.empty()) return false;
  std::optional<DosPath> dos = ParsePath(path, impl_->current, impl_->page);
  if (!dos || !impl_->Folder(dos->components, dos->components.size())) return false;
  impl_->current = std::move(dos->components);
  return true;
}

int32_t HostFileSystem::FreeSpace() const {
  std::optional<HostFolder> folder = impl_->Folder(impl_->current, impl_->current.size());
  return FreeSpaceAt(folder ? folder->Fd() : -1, *impl_->unwritten, impl_->hooks);
}

int32_t HostFileSystem::FreeSpace(const Text& path) const {
  std::optional<HostFolder::Entry> destination = impl_->Destination(path);
  if (!destination) return FreeSpace();
  return FreeSpaceAt(destination->folder.Fd(), *impl_->unwritten, impl_->hooks);
}

std::vector<DirectoryEntry> HostFileSystem::Search(const Text& pattern,
                                                   uint8_t attributeMask) const {
  size_t cut = pattern.find_last_of("\\:");
  size_t nameStart = cut == Text::npos ? 0 : cut + 1;
  std::optional<std::string> fcb =
      PatternFcb(std::string_view(pattern).substr(nameStart), impl_->page);
  std::optional<DosPath> dos = ParsePath(pattern.substr(0, nameStart), impl_->current, impl_->page);
  if (!fcb || !dos) return {};
  std::optional<HostFolder> folder = impl_->Folder(dos->components, dos->components.size());
  if (!folder) return {};

  // DOS shows hidden, system and directory entries only when the mask asks for them.
  uint8_t excluded = static_cast<uint8_t>(
      (FileAttr::Hidden | FileAttr::System | FileAttr::Directory) & ~attributeMask);
  std::vector<DirectoryEntry> found;
  auto consider = [&](const Text& name, uint8_t attributes) {
    if ((attributes & excluded) == 0 && FcbMatches(*fcb, FcbForm(name))) {
      found.push_back(DirectoryEntry{name, attributes});
    }
  };
  if (!dos->components.empty()) {
    consider(".", FileAttr::Directory);
    consider("..", FileAttr::Directory);
  }
  // Only the names the pattern matches are looked into: a folder of links costs the
  // work of the links asked for.
  for (const HostName& name : FolderNames(*folder, impl_->page)) {
    if (!FcbMatches(*fcb, FcbForm(name.dos))) continue;
    if (std::optional<HostEntry> entry = Examine(*folder, name)) {
      consider(entry->dos, entry->Attributes());
    }
  }
  return found;
}

TextReader HostFileSystem::OpenText(const Text& path) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  if (!target) return TextReader();
  const int fd = OpenRegularFile(target->folder, target->entry->host, O_RDONLY);
  return fd >= 0 ? TextOfDescriptor(fd) : TextReader();
}

TextWriter HostFileSystem::CreateText(const Text& path) { return impl_->BeginReplace(path); }

std::optional<std::string> HostFileSystem::ReadRecord(const Text& path, size_t recordSize) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  if (!target) return std::nullopt;
  int fd = OpenRegularFile(target->folder, target->entry->host, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string record;
  bool ok = ReadAll(fd, record, recordSize);
  close(fd);
  if (!ok || record.size() < recordSize) return std::nullopt;
  return record;
}

bool HostFileSystem::WriteRecord(const Text& path, const std::string& record, bool* noRoom) {
  TextWriter writer = impl_->BeginReplace(path);
  const bool written = writer.IsOpen() && writer.WriteBytes(record) && writer.Commit();
  if (noRoom != nullptr) *noRoom = !written && writer.NoRoom();
  return written;
}

int HostFileSystem::OpenForAppend(const Text& path) { return OpenToAppend(path).Release(); }

AppendedFile HostFileSystem::OpenToAppend(const Text& path) {
  std::optional<Impl::Target> target = impl_->Locate(path);
  if (!target) return AppendedFile();
  if (target->entry) {
    if (target->entry->isDirectory) return AppendedFile();
    std::optional<HostFolder::Entry> real = target->folder.Resolve(target->entry->host);
    if (!real || real->name == ".") return AppendedFile();
    const int fd = OpenRegularFile(real->folder, real->name, O_WRONLY | O_APPEND);
    if (fd < 0) return AppendedFile();
    return AppendedFile(std::move(real->folder), real->name, fd);
  }
  // Whatever stands under that host name without being listed (a link that leads
  // off the drive, a FIFO) makes the creation fail.
  if (!target->folder.Writable()) return AppendedFile();
  const std::string host = HostNameOf(target->name, impl_->page);
  const int fd = openat(target->folder.Fd(), host.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return AppendedFile();
  return AppendedFile(std::move(target->folder), host, fd);
}

bool HostFileSystem::CanOpenForWriting(const Text& path) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && !target->entry->ReadOnly();
}

bool HostFileSystem::CanRemove(const Text& path) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && Impl::Removable(*target);
}

// A link is removed itself, never what it leads to.
bool HostFileSystem::Delete(const Text& path) {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && Impl::Removable(*target) &&
         unlinkat(target->folder.Fd(), target->entry->host.c_str(), 0) == 0;
}

bool HostFileSystem::Exists(const Text& path) const { return impl_->LocateFile(path).has_value(); }

std::string HostFileSystem::HostPath(const Text& path) const {
  std::optional<DosPath> dos = ParsePath(path, impl_->current, impl_->page);
  std::optional<HostFolder> folder = impl_->root ? impl_->root->Clone() : std::nullopt;
  if (!dos || !folder) return std::string();
  std::string below;  // the components that do not exist yet, or lie beyond a file
  for (size_t i = 0; i < dos->components.size(); ++i) {
    std::optional<HostEntry> entry;
    if (below.empty()) entry = FindEntry(*folder, dos->components[i], impl_->page);
    if (entry && entry->isDirectory) {
      if (!folder->Enter(entry->host)) return std::string();
    } else if (entry && i + 1 == dos->components.size()) {
      std::optional<HostFolder::Entry> real = folder->Resolve(entry->host);
      if (!real) return std::string();
      return real->folder.HostPath() + "/" + real->name;
    } else {
      const std::string host = entry ? entry->host : HostNameOf(dos->components[i], impl_->page);
      // A name that stands on the disk without being listed (a link off the drive, a
      // FIFO) names nothing.
      struct stat st;
      if (!entry && below.empty() &&
          fstatat(folder->Fd(), host.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        return std::string();
      }
      below += "/" + host;
    }
  }
  return folder->HostPath() + below;
}

}  // namespace lexomat
