// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "host/descriptor_io.h"
#include "host/temp_files.h"

namespace lexomat {
namespace {

bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

constexpr int64_t kMaxFreeSpace = 2147483647;

}  // namespace

int32_t FreeSpaceAt(int folderFd, int64_t unwritten, DiskHooks* hooks) {
  std::optional<int64_t> injected;
  if (hooks != nullptr) injected = hooks->FreeSpace();
  int64_t bytes;
  if (injected) {
    bytes = *injected;
  } else {
    struct statvfs st;
    if (folderFd < 0 || fstatvfs(folderFd, &st) != 0) return -1;
    const uint64_t available = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    // Lines a writer has gathered but not yet written take their room all the same,
    // so the figure is what is left once they are on the disk.
    bytes = static_cast<int64_t>(std::min<uint64_t>(available, INT64_MAX)) - unwritten;
    bytes = std::max<int64_t>(bytes, 0);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(bytes, INT32_MIN, kMaxFreeSpace));
}

namespace {

// A replacement in progress: the bytes go to a temporary file beside the target,
// which is renamed over the target once everything is on the disk.
class ReplacingFile : public ByteSink {
 public:
  // Lines are gathered and written in blocks: one system call a line would make a
  // large vocabulary slow to save.
  static constexpr size_t kBlockSize = size_t{64} * 1024;

  DiskHooks* hooks = nullptr;
  // The bytes gathered by the writers of this file system and not yet on the disk.
  std::shared_ptr<int64_t> unwritten;
  std::optional<HostFolder> folder;
  std::string tempName, targetName;
  std::string pending;
  int fd = -1;
  int error = 0;  // what made the write fail, 0 while it goes well
  bool finished = false;

  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() override { Discard(); }

  bool Finished() const override { return finished; }
  bool NoRoom() const override { return IsNoRoom(error); }
  int32_t FreeSpace() const override {
    return FreeSpaceAt(folder->Fd(), unwritten ? *unwritten : 0, hooks);
  }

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

  bool Write(std::string_view bytes) override {
    if (finished || error != 0) return false;
    if (hooks != nullptr) Fail(hooks->Fault(DiskHooks::Step::kWrite));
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

  bool Commit() override {
    if (finished) return false;
    Flush();
    if (error == 0 && fsync(fd) != 0) Fail(errno);
    if (close(fd) != 0) Fail(errno);
    fd = -1;
    if (error == 0 && hooks != nullptr) Fail(hooks->Fault(DiskHooks::Step::kRename));
    // The folder may have left the drive while the file was written (moved away by
    // someone else): the file then never takes its name there, and its temporary file
    // goes with the rest.
    if (error == 0 && !folder->StillOnDrive()) Fail(EXDEV);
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

// Writes into the temporary file tempName (open as fd, which the writer closes) in
// folder, to take the place of targetName there.
TextWriter WritingTemporaryFile(HostFolder folder, std::string tempName, int fd,
                                std::string targetName, std::shared_ptr<int64_t> unwritten,
                                DiskHooks* hooks) {
  auto file = std::make_unique<ReplacingFile>();
  file->folder = std::move(folder);
  file->tempName = std::move(tempName);
  file->fd = fd;
  file->targetName = std::move(targetName);
  file->unwritten = std::move(unwritten);
  file->hooks = hooks;
  return TextWriter(std::move(file));
}

}  // namespace

TextWriter ReplacingFileOf(HostFolder folder, const std::string& targetName, unsigned& tempCounter,
                           std::shared_ptr<int64_t> unwritten, DiskHooks* hooks) {
  struct stat old;
  const bool replacing = fstatat(folder.Fd(), targetName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                         S_ISREG(old.st_mode);
  RemoveStaleTemporaries(folder);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TempName(tempCounter++);
    const int fd = openat(folder.Fd(), name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (replacing) fchmod(fd, old.st_mode & 07777);
      return WritingTemporaryFile(std::move(folder), std::move(name), fd, targetName,
                                  std::move(unwritten), hooks);
    }
    if (errno != EEXIST) return FileNotMade(errno);
  }
  return TextWriter();
}

TextWriter FileNotMade(int error) {
  auto file = std::make_unique<ReplacingFile>();
  file->error = error;
  file->finished = true;
  return TextWriter(std::move(file));
}

}  // namespace lexomat
