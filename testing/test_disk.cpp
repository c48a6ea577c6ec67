// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/test_disk.h"

namespace lexomat {
namespace {

// Counts an operation of one kind and tells whether the test made it fail.
bool Injected(int& counter, int failAt) { return counter++ == failAt; }

}  // namespace

std::optional<int64_t> TestDisk::FreeSpace() {
  if (!sequence_.empty()) {
    freeSpace_ = sequence_.back();
    sequence_.pop_back();
  }
  return freeSpace_;
}

int TestDisk::Fault(Step step) {
  if (beforeStep_) beforeStep_(step);
  bool fails = false;
  switch (step) {
    case Step::kCreate:
      fails = Injected(faults_.creates, faults_.failCreateAt);
      break;
    case Step::kWrite:
      fails = Injected(faults_.writes, faults_.failWriteAt);
      break;
    case Step::kRename:
      fails = Injected(faults_.renames, faults_.failRenameAt);
      break;
  }
  return fails ? faults_.error : 0;
}

void TestDisk::SetFreeSpaceSequence(std::vector<int64_t> figures) {
  sequence_.assign(figures.rbegin(), figures.rend());
}

}  // namespace lexomat
