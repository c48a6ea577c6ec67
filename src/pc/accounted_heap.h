// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace lexomat {

// The memory from which vocabulary nodes, answer marks, pending meanings and listing
// records are taken, at the byte sizes the system defines for them. Its free figure
// is what the main menu shows and what every memory check asks.
class AccountedHeap {
 public:
  static constexpr int64_t kProgramSize = 8'000'000;

  explicit AccountedHeap(int64_t size = kProgramSize) : size_(size), used_(0) {}

  // Takes bytes when that many are free; false (and nothing taken) otherwise.
  bool Take(int64_t bytes) {
    if (bytes > FreeBytes()) return false;
    used_ += bytes;
    return true;
  }
  void Give(int64_t bytes) { used_ -= bytes; }
  int64_t FreeBytes() const { return size_ - used_; }
  int64_t Size() const { return size_; }

 private:
  int64_t size_;
  int64_t used_;
};

}  // namespace lexomat
