// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/disk_hooks.h"

namespace lexomat {

// Points at which a test can make the file services fail (-1: never). The operation
// of a kind fails when its counter, counted from 0, reaches the figure: creates counts
// temporary files made, writes the lines and records written, renames the renames that
// put a finished file in place. Assign a fresh FileFaults to count from now on.
struct FileFaults {
  int failCreateAt = -1;
  int failWriteAt = -1;
  int failRenameAt = -1;
  int error = EIO;  // what the failed operation reports: ENOSPC plays a full disk
  int creates = 0, writes = 0, renames = 0;
};

// A disk whose free space and faults the test sets.
class TestDisk : public DiskHooks {
 public:
  std::optional<int64_t> FreeSpace() override;
  int Fault(Step step) override;

  // The free space reported from now on (clamped as the real one); nothing for the
  // real figure.
  void SetFreeSpaceOverride(std::optional<int64_t> bytes) { freeSpace_ = bytes; }
  // The figures the next calls of FreeSpace report, one a call; the last one then
  // stays as the override.
  void SetFreeSpaceSequence(std::vector<int64_t> figures);
  FileFaults& Faults() { return faults_; }
  // Something done as each step of writing begins, before its fault is counted: what
  // another program might do at that moment (move a folder away).
  void BeforeStep(std::function<void(Step)> action) { beforeStep_ = std::move(action); }

 private:
  std::optional<int64_t> freeSpace_;
  std::vector<int64_t> sequence_;  // still to come, in reverse order
  FileFaults faults_;
  std::function<void(Step)> beforeStep_;
};

}  // namespace lexomat
