// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>

namespace lexomat {

// What a test may change in the file services: the free space they report and faults
// in writing. The program's own file services run without.
class DiskHooks {
 public:
  enum class Step { kCreate, kWrite, kRename };

  virtual ~DiskHooks() = default;
  // A figure to report in place of the real free space; nothing for the real one.
  virtual std::optional<int64_t> FreeSpace() = 0;
  // Called as a step of writing a file begins (creating its temporary file, writing
  // a line or a record, renaming it into place): the error (an errno value) the step
  // fails with, 0 when it goes through.
  virtual int Fault(Step step) = 0;
};

}  // namespace lexomat
