#pragma once
#include "app/run_state.h"
#include "app/settings.h"
#include "platform/file_system.h"
#include "platform/pc.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// A vocabulary file, one text per line in code page 437:
//   the signature "Lexomat by Quendril", the language name, the three captions,
//   then for each entry in list order: the word, its non-empty extra fields (0 to 3
//   lines), an empty line, its meanings, an empty line.

// Saves the whole list, which must not be empty, to path; the list is only read.
// An existing file is replaced only when the whole list was written. A new file on a
// disk that gets too full to go on keeps the entries written so far, each complete,
// and the user is told. Problems are reported on the message screen.
void WriteVocabularyFile(Pc& pc, RunState& run, const VocabularyList& list, const Text& path);

// Reads the file path into list, merging with the entries already there. Takes over
// the file's language (asking first when it differs from a vocabulary in memory)
// and captions, stores the settings in the preferences file and sets the current
// file name. Problems are reported on the message screen.
void ReadVocabularyFile(Pc& pc, RunState& run, VocabularyList& list, const Text& path);

// The pieces of the layout, for every file written in it. False when a write failed.
bool WriteVocabularyHeader(TextWriter& file, const Settings& settings);    // signature to captions
bool WriteVocabularyEntry(TextWriter& file, const VocabularyEntry& entry);  // one entry

}  // namespace lexomat
