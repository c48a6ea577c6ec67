// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {

// A word list on its way in: whatever the outside format (Anki's text, a spreadsheet's
// CSV, KVTML), its entries become these, in the PC's code page and within the lengths the
// vocabulary keeps, or a problem that names where in the file it stands.

struct WordListEntry {
  int line = 0;  // where the entry begins in its file
  Text word;
  std::vector<Text> meanings;
  std::array<Text, 3> fields;
};

struct WordListProblem {
  int line = 0;
  int column = 0;      // 0 where no single character is to blame
  std::string reason;  // German, readable UTF-8
};

struct WordList {
  Text language;  // empty when the list names none
  std::array<Text, 3> captions;
  std::vector<WordListEntry> entries;
  std::vector<WordListProblem> problems;
};

// One outside text (UTF-8) with the place of its first character in the file.
struct SourceText {
  std::string utf8;
  int line = 0;
  int column = 0;
};

// An entry as the outside format gives it: the texts still UTF-8.
struct RawEntry {
  int line = 0;
  SourceText word;
  std::vector<SourceText> meanings;  // empty ones are passed over
  std::array<SourceText, 3> fields;
};

// The entry in the system's text, appended to list.entries; or, when a text holds a
// character the code page lacks, is longer than 35 characters, or the word or every
// meaning is missing, the problems appended to list.problems (the whole entry stays
// out then).
void AddRawEntry(WordList& list, const RawEntry& raw, const CodePage& page);

// An entry's texts (UTF-8, as a RawEntry holds them) without their places, which take
// time to find and are needed only to name a problem.
struct PlainEntry {
  int line = 0;
  std::string_view word;
  std::vector<std::string_view> meanings;
  std::array<std::string_view, 3> fields;
};

// The common case of AddRawEntry, for an entry without a problem: where every text
// converts and fits and the entry has a word and a meaning, it is appended to
// list.entries just as AddRawEntry appends it, and true is returned. Otherwise nothing
// is appended and nothing noted: the reader then hands the entry with the places of
// its texts to AddRawEntry, which names the problems.
bool AddPlainEntry(WordList& list, const PlainEntry& plain, const CodePage& page);

// A language name (13 characters at most) or a caption (30) from the outside: what
// fits of it in the system's text; empty when it holds a character that does not fit.
Text LanguageName(std::string_view utf8, const CodePage& page);
Text Caption(std::string_view utf8, const CodePage& page);

}  // namespace lexomat
