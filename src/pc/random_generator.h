// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace lexomat {

// The PC's pseudo-random generator: a linear congruential generator, seeded from
// the clock at start-up and by the tests, so that a seeded run repeats exactly.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0) : seed_(seed) {}
  void Seed(uint32_t seed) { seed_ = seed; }
  // A whole number from 0 to n - 1; 0 when n is 0.
  uint32_t Next(uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(seed_) * n) >> 32);
  }

 private:
  uint32_t seed_;
};

}  // namespace lexomat
