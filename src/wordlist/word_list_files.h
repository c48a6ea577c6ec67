#pragma once
#include <ostream>
#include <string>

namespace lexomat {

// The command line's conversions between vocabulary files and word lists. Both give
// the process's exit code: 0 when done, 1 when nothing was written; what went wrong
// goes to `errors` in German.

// Writes the vocabulary file as a word list to textFile, or to `out` when textFile is
// empty.
int ExportWordList(const std::string& vocabularyFile, const std::string& textFile,
                   std::ostream& out, std::ostream& errors);

// Reads a word list and writes it as the vocabulary file, merging words with the same
// key as loading does and replacing the file only once all of it is written. The
// language is the one given, else the list's own (#columns:), else "Latein". A list
// with any problem writes nothing; each problem is named with its line.
int ImportWordList(const std::string& textFile, const std::string& vocabularyFile,
                   const std::string& language, std::ostream& errors);

}  // namespace lexomat
