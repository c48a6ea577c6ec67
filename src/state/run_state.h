// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pc/accounted_heap.h"
#include "pc/cp437.h"
#include "state/settings.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// The state of one run, owned by the main program and handed to every command.
struct RunState {
  // The vocabulary's keys are those of the code page, which outlives the state.
  explicit RunState(AccountedHeap& heap, const CodePage& page = CodePage::Pc437())
      : list(heap, page) {}

  Settings settings;
  VocabularyList list;
  int32_t entryCount = 0;
  Text currentFileName;  // name and extension of the file last loaded or merged
  bool inputCancelled = false;
  Text startDirectory;
  uint8_t pageLength = 60;  // printer lines per sheet, for this run only
  uint8_t pageWidth = 80;   // printer characters per line, for this run only
};

}  // namespace lexomat
