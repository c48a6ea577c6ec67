// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/numbered_meanings.h"

namespace lexomat {

// Walks the linked meanings once and keeps their pointers in order, so At finds a number without
// another walk.
NumberedMeanings::NumberedMeanings(Meaning* first) {
  for (Meaning* m = first; m != nullptr; m = m->next) meanings_.push_back(m);
}

Meaning* NumberedMeanings::At(int number) const {
  return number >= 1 && number <= Count() ? meanings_[static_cast<size_t>(number - 1)] : nullptr;
}

}  // namespace lexomat
