#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {

// A word list as plain UTF-8 text, one word a line: the word, a tab, its meanings
// joined by "; ", and a tab before each extra field; in front the header lines that
// Anki reads (#separator:tab, #html:false, #columns: with the language, "Deutsch" and
// the captions). In a field, a backslash, a semicolon and a tab are written \\, \; and
// \t, so that a meaning holding the separator comes back whole.

std::string WordListOf(const Text& language, const std::array<Text, 3>& captions,
                       const VocabularyList& list);

struct WordListEntry {
  Text word;
  std::vector<Text> meanings;
  std::array<Text, 3> fields;
};

struct WordList {
  Text language;  // from #columns:, empty when the list names none
  std::array<Text, 3> captions;
  std::vector<WordListEntry> entries;
  // What keeps it from becoming a vocabulary file, each with its line number.
  std::vector<std::string> problems;
};

// Reads such a text, the header lines optional, LF or CR LF, a UTF-8 byte-order mark
// tolerated; a plain two-column list (word, meaning) is enough. Empty lines are passed
// over. A line is a problem when it holds a character outside code page 437, a word,
// meaning or field longer than 35 characters, no word, no meaning or more than five
// columns.
WordList ParseWordList(std::string_view text);

}  // namespace lexomat
