// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace lexomat::testing {

// What came of running a check on a memory disk of its own.
enum class MemoryDiskResult { Passed, Failed, NoDisk };
std::ostream& operator<<(std::ostream& out, MemoryDiskResult result);

// What a check on a memory disk found different from what it expected, one line each;
// empty when everything held. The check runs in a child process, where GoogleTest's
// assertions would not reach the test: it notes its findings here instead.
class Differences {
 public:
  // Notes `what` when the condition does not hold; gives the condition.
  bool Expect(bool holds, const std::string& what);
  template <typename Actual, typename Expected>
  bool ExpectEqual(const Actual& actual, const Expected& expected, const std::string& what) {
    if (actual == expected) return true;
    text_ += what + ": expected " + ::testing::PrintToString(expected) + ", actual " +
             ::testing::PrintToString(actual) + "\n";
    return false;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

struct MemoryDiskRun {
  MemoryDiskResult result;
  std::string differences;  // what the check noted, or how its process ended
};

// Runs the check in a child process that mounts a memory disk (tmpfs) of the given
// size ("12k", or with more tmpfs options: "1m,nr_inodes=8") on a fresh folder, where only the
// child sees it: a real disk that can run full. Passed when the check noted no difference;
// NoDisk where the machine lets no test mount one (not root, no mount namespace, or a chroot
// whose / is no mount point: the child cannot keep its mount to itself there).
MemoryDiskRun OnMemoryDisk(
    const std::string& size,
    const std::function<void(const std::string& folder, Differences&)>& check);

}  // namespace lexomat::testing
