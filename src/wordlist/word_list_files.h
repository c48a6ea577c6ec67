// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <ostream>
#include <string>

namespace lexomat {

// The command line's conversions between vocabulary files and word lists. A word list
// whose name ends in ".kvtml" is KVTML 2.0 (KDE's Parley, KWordQuiz); any other is
// plain text as Anki and spreadsheets write it; an imported text that begins as XML
// ("<?xml", "<kvtml") is taken as KVTML whatever its name. "-" names standard input
// (import) or standard output (export; plain text). What goes wrong goes to `errors`
// in German, a line each, as "lexomat2: DATEI:ZEILE: Grund".

inline constexpr int kConversionDone = 0;
inline constexpr int kConversionFailed = 1;       // nothing was written
inline constexpr int kConversionSkippedSome = 3;  // --skip-bad: written without some lines

// Where the conversions read and write when "-" is named.
struct StandardStreams {
  int input = 0;
  int output = 1;
};

// Writes the vocabulary file as a word list; a file is replaced only once all of it is
// written.
int ExportWordList(const std::string& vocabularyFile, const std::string& listFile,
                   StandardStreams streams, std::ostream& errors);

struct ImportOptions {
  std::string language;  // --language: the language of a new vocabulary file
  bool merge = false;    // --merge: the words go into the vocabulary file that is there
  bool force = false;    // --force: the vocabulary file that is there is replaced
  bool skipBad = false;  // --skip-bad: the good entries go in, the bad ones are named
};

// Reads a word list and writes it as the vocabulary file, merging words with the same
// key as loading does, and replacing the file only once all of it is written. A file
// that is there stays untouched unless merge or force is given. The language is the
// one given, else the list's own, else "Latein"; merging keeps the file's. A list with
// a problem writes nothing, unless skipBad.
int ImportWordList(const std::string& listFile, const std::string& vocabularyFile,
                   const ImportOptions& options, StandardStreams streams, std::ostream& errors);

}  // namespace lexomat
