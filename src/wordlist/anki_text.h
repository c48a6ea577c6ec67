// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/word_list.h"

namespace lexomat {

// Word lists as plain text: Anki's "Notes in Plain Text" and the CSV and TSV files
// that spreadsheets save.
//
// Reading: a UTF-8 byte-order mark is passed over; header lines at the top, as Anki's
// manual documents them: "#separator:" (Tab, Comma, Semicolon, Space, Pipe, Colon, or
// one character), "#html:true|false", "#columns:" (the column names: the first names
// the language, the third to fifth the captions of the extra fields), "#guid column:",
// "#notetype column:", "#deck column:", "#tags column:" (1 for the first column; those
// columns hold no vocabulary and are left out), "#notetype:", "#deck:", "#tags:"
// (accepted, not needed). Any other line that begins with "#" is a comment. Without
// "#separator:" the first line of words decides, as in Anki: a tab, else a semicolon,
// else a comma, else a blank. Without "#columns:", a first line whose second column is
// called "Deutsch", "German", "Bedeutung", "Back" or the like, or whose first is called
// "Wort", "Word", "Front" or the like, names the columns.
//
// A field in double quotes may hold the separator, line ends and quotes written twice;
// it is taken as it stands. A field without quotes is trimmed of blanks. Of the fields
// that are left, the first is the word, the second the meanings (separated by ";" or a
// line end), the next three the extra fields. Outside HTML, "\\", "\;" and "\t" stand
// for a backslash, a semicolon and a tab. With "#html:true" each field is HTML: tags
// go, references are decoded, a line break separates meanings and is a blank elsewhere.
// The texts come into the PC's code page.
WordList ParseAnkiText(std::string_view text, const CodePage& page);

// The entries as Anki's plain text: the header lines "#separator:tab", "#html:false" and
// "#columns:" (the language, "Deutsch", the captions), then a line for each entry: the
// word, its meanings joined by "; ", the extra fields up to the last one used. A field
// is quoted where Anki would otherwise misread it (a quote, a leading "#", blanks at an
// edge). The texts are read in the PC's code page.
std::string AnkiTextOf(const Text& language, const std::array<Text, 3>& captions,
                       const std::vector<WordListEntry>& entries, const CodePage& page);

}  // namespace lexomat
