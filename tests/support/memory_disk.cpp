// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/memory_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace lexomat::testing {

std::ostream& operator<<(std::ostream& out, MemoryDiskResult result) {
  switch (result) {
    case MemoryDiskResult::Passed:
      return out << "Passed";
    case MemoryDiskResult::Failed:
      return out << "Failed";
    case MemoryDiskResult::NoDisk:
      return out << "NoDisk";
  }
  return out << "MemoryDiskResult(" << static_cast<int>(result) << ")";
}

bool Differences::Expect(bool holds, const std::string& what) {
  if (!holds) text_ += what + "\n";
  return holds;
}

namespace {

constexpr int kNoDisk = 77;

// In the child: mounts the disk, runs the check, writes its findings to the pipe.
[[noreturn]] void RunCheck(const std::string& size, const std::string& folder, int report,
                           const std::function<void(const std::string&, Differences&)>& check) {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
    _exit(kNoDisk);
  }
  Differences differences;
  check(folder, differences);
  const std::string& text = differences.Text();
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(report, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  _exit(text.empty() ? 0 : 1);
}

std::string ReadToEnd(int fd) {
  std::string text;
  std::array<char, 4096> buffer;
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer.data(), static_cast<size_t>(n));
  }
  return text;
}

}  // namespace

MemoryDiskRun OnMemoryDisk(
    const std::string& size,
    const std::function<void(const std::string& folder, Differences&)>& check) {
  char pattern[] = "/tmp/lexomat-disk-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return {MemoryDiskResult::NoDisk, "no folder for the disk"};
  const std::string folder = pattern;
  int report[2];
  if (pipe(report) != 0) {
    rmdir(folder.c_str());
    return {MemoryDiskResult::Failed, "no pipe for the check's findings"};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    RunCheck(size, folder, report[1], check);
  }
  close(report[1]);
  const std::string found = ReadToEnd(report[0]);
  close(report[0]);
  int status = 0;
  const bool ended = child > 0 && waitpid(child, &status, 0) == child;
  rmdir(folder.c_str());
  if (!ended) return {MemoryDiskResult::Failed, "the check's process did not start or end"};
  if (WIFSIGNALED(status))
    return {MemoryDiskResult::Failed,
            found + "the check's process ended by signal " + std::to_string(WTERMSIG(status))};
  if (WEXITSTATUS(status) == kNoDisk) return {MemoryDiskResult::NoDisk, ""};
  if (WEXITSTATUS(status) == 0) return {MemoryDiskResult::Passed, ""};
  return {MemoryDiskResult::Failed, found.empty() ? "the check failed without a finding" : found};
}

}  // namespace lexomat::testing
