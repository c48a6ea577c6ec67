// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "pc/code_page.h"
#include "pc/text_reader.h"
#include "pc/text_writer.h"

namespace lexomat {

// The command line's conversions between vocabulary files and word lists. A word list
// whose name ends in ".kvtml" is KVTML 2.0 (KDE's Parley, KWordQuiz); any other is
// plain text as Anki and spreadsheets write it; an imported text that begins as XML
// ("<?xml", "<kvtml") is taken as KVTML whatever its name. "-" names standard input
// (import) or standard output (export; plain text). What goes wrong goes to `errors`
// in German, a line each, as "lexomat2: DATEI:ZEILE: Grund". The vocabulary files hold
// their texts in the PC's code page, the word lists in UTF-8.

inline constexpr int kConversionDone = 0;
inline constexpr int kConversionFailed = 1;       // nothing was written
inline constexpr int kConversionSkippedSome = 3;  // --skip-bad: written without some lines

// The files the conversions read and write, named as given on the command line: on the
// host (host/conversion_files), or in memory.
class ConversionFiles {
 public:
  virtual ~ConversionFiles() = default;
  // A vocabulary file read line by line; not open when it cannot be read, and then
  // why (an errno value) tells the reason.
  virtual TextReader OpenText(const std::string& path, int& why) = 0;
  // A file that is replaced only once all of it is written; a FIFO, a device or a
  // folder of that name is never replaced (the writer is not open).
  virtual TextWriter CreateText(const std::string& path) = 0;
  // True when something has that name, be it a link that leads nowhere.
  virtual bool Exists(const std::string& path) = 0;
  // The whole of a word list ("-": standard input), though no more than limit + 1
  // bytes, so that a longer one shows.
  struct Whole {
    std::string text;
    int error = 0;        // an errno value; 0 when all of it was read
    bool opened = false;  // the error came after the file was opened
  };
  virtual Whole ReadWhole(const std::string& path, size_t limit) = 0;
  // Writes the bytes to standard output; 0, or why it failed (an errno value). A reader
  // that went away is a failure like a full disk, not the end of the program.
  virtual int WriteStandardOutput(std::string_view bytes) = 0;
};

// Writes the vocabulary file as a word list; a file is replaced only once all of it is
// written.
int ExportWordList(ConversionFiles& files, const std::string& vocabularyFile,
                   const std::string& listFile, const CodePage& page, std::ostream& errors);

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
int ImportWordList(ConversionFiles& files, const std::string& listFile,
                   const std::string& vocabularyFile, const ImportOptions& options,
                   const CodePage& page, std::ostream& errors);

}  // namespace lexomat
