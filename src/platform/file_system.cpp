#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/dos_names.h"
#include "platform/host_folder.h"
#include "platform/host_listing.h"
#include "platform/temp_files.h"

namespace lexomat {
namespace {

constexpr size_t kMaxLineLength = 255;
constexpr char kEndOfFileByte = 26;
constexpr int32_t kMaxFreeSpace = 2147483647;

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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // a write that takes nothing found no room
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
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

bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// Counts an operation of one kind and tells whether a test made it fail.
bool Injected(int& counter, int failAt) { return counter++ == failAt; }

// Only the backslash separates the components of a path. A slash is no separator
// and, as on the PC, no character a name may hold: a path that holds one names
// nothing, for every operation alike.
bool IsSeparator(char c) { return c == '\\'; }

// A DOS path made absolute: its components below C:\ in canonical form.
struct DosPath {
  std::vector<Text> components;
  bool endsInName = false;  // the last component was named, not "", "." or ".."
};

std::optional<DosPath> ParsePath(const Text& path, const std::vector<Text>& current) {
  size_t i = 0;
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C' && path[0] != 'c') return std::nullopt;  // no other drive exists
    i = 2;
  }
  DosPath result;
  if (i < path.size() && IsSeparator(path[i])) {
    ++i;
  } else {
    result.components = current;
  }
  while (i <= path.size()) {
    size_t end = i;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view component(path.data() + i, end - i);
    i = end + 1;
    result.endsInName = false;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (result.components.empty()) return std::nullopt;  // nothing lies above C:\ .
      result.components.pop_back();
      continue;
    }
    std::optional<Text> name = CanonicalComponent(component);
    if (!name) return std::nullopt;
    result.components.push_back(*name);
    result.endsInName = true;
  }
  return result;
}

}  // namespace

// ---- SplitFileName -------------------------------------------------------------

SplitName SplitFileName(const Text& path) {
  size_t cut = path.find_last_of("\\:");
  size_t nameStart = cut == Text::npos ? 0 : cut + 1;
  SplitName split;
  split.directory = path.substr(0, nameStart);
  size_t dot = path.find('.', nameStart);
  size_t nameEnd = dot == Text::npos ? path.size() : dot;
  split.name = path.substr(nameStart, std::min(nameEnd - nameStart, kNameLength));
  if (dot != Text::npos) split.extension = path.substr(dot, 1 + kExtensionLength);
  return split;
}

// ---- TextReader ----------------------------------------------------------------

namespace {

// The first CR or LF in the bytes, or their end; fast over a line that runs on for
// gigabytes.
const char* FindLineEnd(const char* start, const char* stop) {
  const void* cr = std::memchr(start, '\r', static_cast<size_t>(stop - start));
  const char* limit = cr != nullptr ? static_cast<const char*>(cr) : stop;
  const void* lf = std::memchr(start, '\n', static_cast<size_t>(limit - start));
  return lf != nullptr ? static_cast<const char*>(lf) : limit;
}

}  // namespace

// The file is read block by block as the lines are asked for; however large it is,
// no more than one block is held.
struct TextReader::Impl {
  static constexpr size_t kBlockSize = 64 * 1024;

  int fd = -1;
  std::unique_ptr<char[]> block = std::make_unique<char[]>(kBlockSize);
  size_t begin = 0, end = 0;
  bool ended = false;  // the end of the file, a byte 26 or a read error reached

  explicit Impl(int file) : fd(file) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() { Close(); }

  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
    ended = true;
  }

  // True while bytes are left; reads the next block when the last one is used up.
  bool Available() {
    if (begin < end) return true;
    if (ended) return false;
    ssize_t n;
    do {
      n = read(fd, block.get(), kBlockSize);
    } while (n < 0 && errno == EINTR);
    begin = 0;
    end = n > 0 ? static_cast<size_t>(n) : 0;
    if (const void* eof = std::memchr(block.get(), kEndOfFileByte, end)) {
      end = static_cast<size_t>(static_cast<const char*>(eof) - block.get());
      Close();
    } else if (n <= 0) {
      Close();
    }
    return begin < end;
  }

  // Takes the byte when it is the one expected next.
  void Skip(char expected) {
    if (Available() && block[begin] == expected) ++begin;
  }

  Text ReadLine() {
    Text line;
    while (Available()) {
      const char* start = block.get() + begin;
      const char* stop = block.get() + end;
      const char* lineEnd = FindLineEnd(start, stop);
      line.append(start, std::min<size_t>(lineEnd - start, kMaxLineLength - line.size()));
      begin = static_cast<size_t>(lineEnd - block.get());
      if (lineEnd == stop) continue;
      // CR LF and LF CR end a line as one, a lone CR or LF alone.
      const char first = block[begin++];
      Skip(first == '\r' ? '\n' : '\r');
      break;
    }
    return line;
  }
};

TextReader::TextReader(TextReader&&) noexcept = default;
TextReader& TextReader::operator=(TextReader&&) noexcept = default;
TextReader::~TextReader() = default;

bool TextReader::IsOpen() const { return impl_ != nullptr; }

bool TextReader::Eof() const { return !impl_ || !impl_->Available(); }

Text TextReader::ReadLine() { return impl_ ? impl_->ReadLine() : Text(); }

// ---- TextWriter ----------------------------------------------------------------

// A replacement in progress: the bytes go to a temporary file beside the target,
// which is renamed over the target once everything is on the disk.
struct TextWriter::Impl {
  // Lines are gathered and written in blocks: one system call a line would make a
  // large vocabulary slow to save.
  static constexpr size_t kBlockSize = 64 * 1024;

  std::shared_ptr<FileFaults> faults;
  // The bytes gathered by the writers of this file system and not yet on the disk.
  std::shared_ptr<int64_t> unwritten;
  std::optional<HostFolder> folder;
  std::string tempName, targetName;
  std::string pending;
  int fd = -1;
  int error = 0;  // what made the write fail, 0 while it goes well
  bool finished = false;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() { Discard(); }

  void Discard() {
    Forget();
    if (fd >= 0) close(fd);
    fd = -1;
    if (!finished && !tempName.empty()) unlinkat(folder->Fd(), tempName.c_str(), 0);
    finished = true;
  }

  void Fail(int cause) {
    if (error == 0) error = cause;
  }

  bool Write(std::string_view bytes) {
    if (finished || error != 0) return false;
    if (Injected(faults->writes, faults->failWriteAt)) Fail(faults->error);
    pending.append(bytes);
    if (unwritten) *unwritten += static_cast<int64_t>(bytes.size());
    if (pending.size() >= kBlockSize) Flush();
    if (error != 0) Discard();
    return error == 0;
  }

  void Flush() {
    if (error == 0 && !WriteAll(fd, pending)) Fail(errno);
    Forget();
  }

  void Forget() {
    if (unwritten) *unwritten -= static_cast<int64_t>(pending.size());
    pending.clear();
  }

  bool Commit() {
    if (finished) return false;
    Flush();
    if (error == 0 && fsync(fd) != 0) Fail(errno);
    if (close(fd) != 0) Fail(errno);
    fd = -1;
    if (error == 0 && Injected(faults->renames, faults->failRenameAt)) Fail(faults->error);
    if (error == 0 &&
        renameat(folder->Fd(), tempName.c_str(), folder->Fd(), targetName.c_str()) != 0) {
      Fail(errno);
    }
    if (error != 0) {
      Discard();
      return false;
    }
    finished = true;
    fsync(folder->Fd());
    return true;
  }
};

TextWriter::TextWriter(TextWriter&&) noexcept = default;
TextWriter& TextWriter::operator=(TextWriter&&) noexcept = default;
TextWriter::~TextWriter() = default;

bool TextWriter::IsOpen() const { return impl_ && !impl_->finished; }

bool TextWriter::WriteLine(const Text& line) {
  return impl_ && impl_->Write(line + "\r\n");
}

bool TextWriter::Commit() { return impl_ && impl_->Commit(); }

bool TextWriter::NoRoom() const { return impl_ && IsNoRoom(impl_->error); }

// ---- FileSystem ----------------------------------------------------------------

struct FileSystem::Impl {
  std::optional<HostFolder> root;
  std::vector<Text> current;  // the current directory of C:, below the root
  std::optional<int64_t> freeSpaceOverride;
  std::vector<int64_t> freeSpaceSequence;  // still to come, in reverse order
  std::shared_ptr<FileFaults> faults = std::make_shared<FileFaults>();
  std::shared_ptr<int64_t> unwritten = std::make_shared<int64_t>(0);
  unsigned tempCounter = 0;

  // The folder of the first `count` components, each an existing directory.
  std::optional<HostFolder> Folder(const std::vector<Text>& components, size_t count) const {
    std::optional<HostFolder> folder = root ? root->Clone() : std::nullopt;
    for (size_t i = 0; i < count && folder; ++i) {
      std::optional<HostEntry> entry = FindEntry(*folder, components[i]);
      if (!entry || !entry->isDirectory || !folder->Enter(entry->host)) return std::nullopt;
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
    std::optional<DosPath> dos = ParsePath(path, current);
    if (!dos || !dos->endsInName || dos->components.empty()) return std::nullopt;
    const std::vector<Text>& components = dos->components;
    std::optional<HostFolder> folder = Folder(components, components.size() - 1);
    if (!folder) return std::nullopt;
    std::optional<HostEntry> entry = FindEntry(*folder, components.back());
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
      destination = HostFolder::Entry{std::move(target->folder), Utf8(target->name)};
    } else if (!target->entry->isDirectory && !target->entry->ReadOnly()) {
      destination = target->folder.Resolve(target->entry->host);
    }
    if (!destination || destination->name == "." || !destination->folder.Writable()) {
      return std::nullopt;
    }
    return destination;
  }

  // Starts replacing the file a path names; nothing when it may not be written or no
  // temporary file could be made.
  std::unique_ptr<TextWriter::Impl> BeginReplace(const Text& path) {
    std::optional<HostFolder::Entry> destination = Destination(path);
    if (!destination || Injected(faults->creates, faults->failCreateAt)) return nullptr;
    HostFolder& folder = destination->folder;
    struct stat old;
    const bool replacing =
        fstatat(folder.Fd(), destination->name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(old.st_mode);
    RemoveStaleTemporaries(folder);
    auto pending = std::make_unique<TextWriter::Impl>();
    pending->faults = faults;
    pending->unwritten = unwritten;
    pending->targetName = destination->name;
    for (int attempt = 0; attempt < 100 && pending->fd < 0; ++attempt) {
      std::string name = TempName(tempCounter++);
      pending->fd = openat(folder.Fd(), name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (pending->fd >= 0) {
        pending->tempName = name;
      } else if (errno != EEXIST) {
        return nullptr;
      }
    }
    if (pending->fd < 0) return nullptr;
    if (replacing) fchmod(pending->fd, old.st_mode & 07777);
    pending->folder = std::move(folder);
    return pending;
  }
};

FileSystem::FileSystem(std::string hostRoot) : impl_(std::make_unique<Impl>()) {
  while (hostRoot.size() > 1 && hostRoot.back() == '/') hostRoot.pop_back();
  impl_->root = HostFolder::OpenRoot(hostRoot.empty() ? "." : hostRoot);
}

FileSystem::~FileSystem() = default;

Text FileSystem::CurrentDirectory() const {
  Text path = "C:";
  for (const Text& component : impl_->current) path += "\\" + component;
  return impl_->current.empty() ? path + "\\" : path;
}

bool FileSystem::ChangeDirectory(const Text& path) {
  if (path.empty()) return false;
  std::optional<DosPath> dos = ParsePath(path, impl_->current);
  if (!dos || !impl_->Folder(dos->components, dos->components.size())) return false;
  impl_->current = std::move(dos->components);
  return true;
}

int32_t FileSystem::FreeSpace() const {
  if (!impl_->freeSpaceSequence.empty()) {
    impl_->freeSpaceOverride = impl_->freeSpaceSequence.back();
    impl_->freeSpaceSequence.pop_back();
  }
  int64_t bytes;
  if (impl_->freeSpaceOverride) {
    bytes = *impl_->freeSpaceOverride;
  } else {
    struct statvfs st;
    if (!impl_->root || fstatvfs(impl_->root->Fd(), &st) != 0) return -1;
    uint64_t available = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    // Lines a writer has gathered but not yet written take their room all the same,
    // so the figure is what is left once they are on the disk.
    bytes = static_cast<int64_t>(std::min<uint64_t>(available, INT64_MAX)) - *impl_->unwritten;
    bytes = std::max<int64_t>(bytes, 0);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(bytes, INT32_MIN, kMaxFreeSpace));
}

std::vector<DirectoryEntry> FileSystem::Search(const Text& pattern,
                                               uint8_t attributeMask) const {
  size_t cut = pattern.find_last_of("\\:");
  size_t nameStart = cut == Text::npos ? 0 : cut + 1;
  std::optional<std::string> fcb = PatternFcb(std::string_view(pattern).substr(nameStart));
  std::optional<DosPath> dos = ParsePath(pattern.substr(0, nameStart), impl_->current);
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
  for (const HostEntry& entry : ListFolder(*folder)) consider(entry.dos, entry.Attributes());
  return found;
}

TextReader FileSystem::OpenText(const Text& path) const {
  TextReader reader;
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  if (!target) return reader;
  int fd = OpenRegularFile(target->folder, target->entry->host, O_RDONLY);
  if (fd >= 0) reader.impl_ = std::make_unique<TextReader::Impl>(fd);
  return reader;
}

TextWriter FileSystem::CreateText(const Text& path) {
  TextWriter writer;
  writer.impl_ = impl_->BeginReplace(path);
  return writer;
}

std::optional<std::string> FileSystem::ReadRecord(const Text& path, size_t recordSize) const {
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

bool FileSystem::WriteRecord(const Text& path, const std::string& record, bool* noRoom) {
  std::unique_ptr<TextWriter::Impl> pending = impl_->BeginReplace(path);
  bool written = pending && pending->Write(record) && pending->Commit();
  if (noRoom != nullptr) *noRoom = !written && pending && IsNoRoom(pending->error);
  return written;
}

int FileSystem::OpenForAppend(const Text& path) {
  std::optional<Impl::Target> target = impl_->Locate(path);
  if (!target) return -1;
  if (target->entry) {
    if (target->entry->isDirectory) return -1;
    return OpenRegularFile(target->folder, target->entry->host, O_WRONLY | O_APPEND);
  }
  // Whatever stands under that host name without being listed (a link that leads
  // off the drive, a FIFO) makes the creation fail.
  if (!target->folder.Writable()) return -1;
  return openat(target->folder.Fd(), Utf8(target->name).c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool FileSystem::CanOpenForWriting(const Text& path) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && !target->entry->ReadOnly();
}

bool FileSystem::CanRemove(const Text& path) const {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && Impl::Removable(*target);
}

// A link is removed itself, never what it leads to.
bool FileSystem::Delete(const Text& path) {
  std::optional<Impl::Target> target = impl_->LocateFile(path);
  return target && Impl::Removable(*target) &&
         unlinkat(target->folder.Fd(), target->entry->host.c_str(), 0) == 0;
}

bool FileSystem::Exists(const Text& path) const {
  return impl_->LocateFile(path).has_value();
}

std::string FileSystem::HostPath(const Text& path) const {
  std::optional<DosPath> dos = ParsePath(path, impl_->current);
  std::optional<HostFolder> folder = impl_->root ? impl_->root->Clone() : std::nullopt;
  if (!dos || !folder) return std::string();
  std::string below;  // the components that do not exist yet, or lie beyond a file
  for (size_t i = 0; i < dos->components.size(); ++i) {
    std::optional<HostEntry> entry;
    if (below.empty()) entry = FindEntry(*folder, dos->components[i]);
    if (entry && entry->isDirectory) {
      if (!folder->Enter(entry->host)) return std::string();
    } else if (entry && i + 1 == dos->components.size()) {
      std::optional<HostFolder::Entry> real = folder->Resolve(entry->host);
      if (!real) return std::string();
      return real->folder.HostPath() + "/" + real->name;
    } else {
      const std::string host = entry ? entry->host : Utf8(dos->components[i]);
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

void FileSystem::SetFreeSpaceOverride(std::optional<int64_t> bytes) {
  impl_->freeSpaceOverride = bytes;
}

void FileSystem::SetFreeSpaceSequence(std::vector<int64_t> figures) {
  impl_->freeSpaceSequence.assign(figures.rbegin(), figures.rend());
}

FileFaults& FileSystem::Faults() { return *impl_->faults; }

}  // namespace lexomat
