// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/pc.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Builds the German-to-foreign list into inverted (an empty list of the caller's):
// one entry for each German meaning of the vocabulary, in key order and written as
// first met, holding as its meanings the foreign words that have it. The vocabulary's
// entries are taken in list order while the memory reserve is free before each; false
// when it ran out first (inverted then holds what was built, for the caller to
// release). The vocabulary and its entry count are not touched.
bool BuildInvertedList(Pc& pc, const VocabularyCursor& vocabulary, VocabularyList& inverted);

}  // namespace lexomat
