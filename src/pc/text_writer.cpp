// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/text_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "pc/descriptor_io.h"
#include "pc/temp_files.h"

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

// A replacement in progress: the bytes go to a temporary file beside the target,
// which is renamed over the target once everything is on the disk.
struct TextWriter::Impl {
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

  bool Commit() {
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

TextWriter::TextWriter(HostFolder folder, std::string tempName, int fd, std::string targetName,
                       std::shared_ptr<int64_t> unwritten, DiskHooks* hooks)
    : impl_(std::make_unique<Impl>()) {
  impl_->folder = std::move(folder);
  impl_->tempName = std::move(tempName);
  impl_->fd = fd;
  impl_->targetName = std::move(targetName);
  impl_->unwritten = std::move(unwritten);
  impl_->hooks = hooks;
}

TextWriter TextWriter::Replacing(HostFolder folder, const std::string& targetName,
                                 unsigned& tempCounter, std::shared_ptr<int64_t> unwritten,
                                 DiskHooks* hooks) {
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
      return TextWriter(std::move(folder), std::move(name), fd, targetName, std::move(unwritten),
                        hooks);
    }
    if (errno != EEXIST) return NotMade(errno);
  }
  return TextWriter();
}

TextWriter TextWriter::NotMade(int error) {
  TextWriter writer;
  writer.impl_ = std::make_unique<Impl>();
  writer.impl_->error = error;
  writer.impl_->finished = true;
  return writer;
}

TextWriter::TextWriter() = default;
TextWriter::TextWriter(TextWriter&&) noexcept = default;
TextWriter& TextWriter::operator=(TextWriter&&) noexcept = default;
TextWriter::~TextWriter() = default;

bool TextWriter::IsOpen() const { return impl_ && !impl_->finished; }

bool TextWriter::WriteLine(const Text& line) { return WriteBytes(line + "\r\n"); }

bool TextWriter::WriteBytes(std::string_view bytes) { return impl_ && impl_->Write(bytes); }

bool TextWriter::Commit() { return impl_ && impl_->Commit(); }

bool TextWriter::NoRoom() const { return impl_ && IsNoRoom(impl_->error); }

int32_t TextWriter::FreeSpace() const {
  if (!IsOpen()) return -1;
  return FreeSpaceAt(impl_->folder->Fd(), impl_->unwritten ? *impl_->unwritten : 0, impl_->hooks);
}

}  // namespace lexomat
