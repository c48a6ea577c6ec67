// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/file_system.h"
#include "pc/pc.h"
#include "state/run_state.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// Saves the whole list, which must not be empty, to path; the list is only read.
// An existing file is replaced only when the whole list was written. A new file on a
// disk that gets too full to go on keeps the entries written so far, each complete,
// and the user is told. Problems are reported on the message screen.
void WriteVocabularyFile(Pc& pc, RunState& run, const VocabularyCursor& list, const Text& path);

// Reads the file path into list, merging with the entries already there. Takes over
// the file's language (asking first when it differs from a vocabulary in memory)
// and captions, stores the settings in the preferences file and sets the current
// file name. Problems are reported on the message screen.
void ReadVocabularyFile(Pc& pc, RunState& run, VocabularyList& list, const Text& path);

}  // namespace lexomat
