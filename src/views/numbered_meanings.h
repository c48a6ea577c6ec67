// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "vocab/vocabulary_list.h"

namespace lexomat {

// The meanings of one entry by their number, 1 for the first, taken once: a card can
// start at any of them and a choice can step either way without a walk from the
// first meaning each time. Valid while the entry's meanings stay as they were.
class NumberedMeanings {
 public:
  explicit NumberedMeanings(Meaning* first);

  int Count() const { return static_cast<int>(meanings_.size()); }
  // Meaning number, from 1; null past the last.
  Meaning* At(int number) const;

 private:
  std::vector<Meaning*> meanings_;
};

}  // namespace lexomat
