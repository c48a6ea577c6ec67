// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/memory_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace lexomat::testing {

MemoryDiskResult OnMemoryDisk(const std::string& size,
                              const std::function<bool(const std::string& folder)>& check) {
  constexpr int kNoDisk = 77;
  char pattern[] = "/tmp/lexomat-disk-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return MemoryDiskResult::NoDisk;
  const std::string folder = pattern;
  const pid_t child = fork();
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
      _exit(kNoDisk);
    }
    _exit(check(folder) ? 0 : 1);
  }
  int status = 0;
  const bool ended = child > 0 && waitpid(child, &status, 0) == child;
  rmdir(folder.c_str());
  if (!ended || !WIFEXITED(status)) return MemoryDiskResult::Failed;
  if (WEXITSTATUS(status) == kNoDisk) return MemoryDiskResult::NoDisk;
  return WEXITSTATUS(status) == 0 ? MemoryDiskResult::Passed : MemoryDiskResult::Failed;
}

}  // namespace lexomat::testing
