// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

namespace lexomat::testing {

// What came of running a check on a memory disk of its own.
enum class MemoryDiskResult { Passed, Failed, NoDisk };

// Runs the check in a child process that mounts a memory disk (tmpfs) of the given
// size ("12k", or with more tmpfs options: "1m,nr_inodes=8") on a fresh folder, where only the
// child sees it: a real disk that can run full. NoDisk where the machine lets no test mount one
// (not root, no mount namespace, or a chroot whose / is no mount point: the child cannot keep its
// mount to itself there).
MemoryDiskResult OnMemoryDisk(const std::string& size,
                              const std::function<bool(const std::string& folder)>& check);

}  // namespace lexomat::testing
