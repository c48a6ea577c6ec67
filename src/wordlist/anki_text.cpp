// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/anki_text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "wordlist/csv_records.h"
#include "wordlist/html_field.h"
#include "wordlist/outside_text.h"
#include "wordlist/text_positions.h"

namespace lexomat {
namespace {

constexpr size_t kColumns = 5;  // word, meanings, three extra fields
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Trims blanks, tabs and no-break spaces; `offset` follows the start.
std::string_view Trimmed(std::string_view text, size_t* offset = nullptr) {
  for (;;) {
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
      text.remove_prefix(1);
      if (offset != nullptr) ++*offset;
    } else if (text.substr(0, 2) == kNoBreakSpace) {
      text.remove_prefix(2);
      if (offset != nullptr) *offset += 2;
    } else if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
      text.remove_suffix(1);
    } else if (text.size() >= 2 && text.substr(text.size() - 2) == kNoBreakSpace) {
      text.remove_suffix(2);
    } else {
      return text;
    }
  }
}

// ---- The header lines ----

struct Headers {
  std::optional<char> separator;
  bool html = false;
  std::optional<std::string> columns;  // the raw names, split once the separator is known
  int columnsLine = 0;
  std::set<size_t> skipped;  // columns (from 0) that hold no vocabulary
};

std::optional<char> SeparatorNamed(std::string_view value) {
  static constexpr std::pair<std::string_view, char> kNames[] = {
      {"tab", '\t'},  {"comma", ','}, {"semicolon", ';'},
      {"space", ' '}, {"pipe", '|'},  {"colon", ':'}};
  const std::string name = Lower(value);
  for (const auto& [known, separator] : kNames) {
    if (name == known) return separator;
  }
  if (value.size() == 1 && static_cast<unsigned char>(value[0]) < 0x80) return value[0];
  if (value.empty()) return ' ';  // "#separator: " names the blank itself
  return std::nullopt;
}

std::optional<size_t> ColumnNumber(std::string_view value) {
  if (value.empty() || value.size() > 4) return std::nullopt;
  size_t number = 0;
  for (char c : value) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    number = number * 10 + static_cast<size_t>(c - '0');
  }
  if (number == 0) return std::nullopt;
  return number - 1;
}

// Takes one header line ("#key:value"); a reason when its value is wrong.
std::optional<std::string> TakeHeader(std::string_view line, int number, Headers& headers) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;  // a comment
  const std::string key = Lower(Trimmed(line.substr(1, colon - 1)));
  const std::string_view raw = line.substr(colon + 1);
  const std::string_view value = Trimmed(raw);
  if (key == "separator") {
    headers.separator = SeparatorNamed(value.empty() ? raw.substr(0, 1) : value);
    if (!headers.separator) return "unbekannter Trenner „" + std::string(value) + "“";
  } else if (key == "html") {
    if (Lower(value) != "true" && Lower(value) != "false") {
      return "#html: verlangt true oder false, nicht „" + std::string(value) + "“";
    }
    headers.html = Lower(value) == "true";
  } else if (key == "columns") {
    headers.columns = std::string(raw);
    headers.columnsLine = number;
  } else if (key == "guid column" || key == "notetype column" || key == "deck column" ||
             key == "tags column") {
    const std::optional<size_t> column = ColumnNumber(value);
    if (!column) return "#" + key + ": verlangt eine Spaltennummer ab 1";
    headers.skipped.insert(*column);
  }
  return std::nullopt;  // "#notetype:", "#deck:", "#tags:" and comments need nothing
}

// Reads the header lines at the top; `at` ends on the first line of words.
Headers ReadHeaders(std::string_view text, size_t& at, WordList& list) {
  Headers headers;
  int number = 1;
  while (at < text.size() && text[at] == '#') {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    if (std::optional<std::string> wrong = TakeHeader(text.substr(at, end - at), number, headers)) {
      list.problems.push_back(WordListProblem{number, 0, *wrong});
    }
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    ++number;
  }
  return headers;
}

// The first line of words: not empty, no comment; a line end inside quotes does not
// end it.
std::string_view FirstLineOfWords(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == '#' || text[at] == '\r' || text[at] == '\n')) {
    if (text[at] == '#') at = std::min(text.find_first_of("\r\n", at), text.size());
    while (at < text.size() && (text[at] == '\r' || text[at] == '\n')) ++at;
  }
  bool quoted = false;
  size_t end = at;
  for (; end < text.size(); ++end) {
    if (text[end] == '"') quoted = !quoted;
    if (!quoted && (text[end] == '\r' || text[end] == '\n')) break;
  }
  return text.substr(at, end - at);
}

// As Anki guesses: a tab on the first line of words, else a semicolon, else a comma,
// else a blank.
char GuessedSeparator(std::string_view text, size_t at) {
  const std::string_view line = FirstLineOfWords(text, at);
  for (char separator : {'\t', ';', ','}) {
    if (line.find(separator) != std::string_view::npos) return separator;
  }
  return ' ';
}

// ---- Columns and fields ----

// The fields of a record that hold vocabulary, trailing empty ones left out.
std::vector<CsvField> VocabularyFields(CsvRecord& record, const std::set<size_t>& skipped) {
  std::vector<CsvField> fields;
  for (size_t i = 0; i < record.fields.size(); ++i) {
    if (skipped.count(i) == 0) fields.push_back(std::move(record.fields[i]));
  }
  while (!fields.empty() && !fields.back().quoted && Trimmed(fields.back().text).empty()) {
    fields.pop_back();
  }
  return fields;
}

bool IsNamed(std::string_view name, std::initializer_list<std::string_view> names) {
  const std::string lower = Lower(Trimmed(name));
  return std::find(names.begin(), names.end(), lower) != names.end();
}

bool NamesTheWords(std::string_view name) {
  return IsNamed(name, {"wort", "wörter", "word", "words", "front", "vorderseite", "vokabel",
                        "vokabeln", "fremdwort", "frage", "question", "term"});
}

bool NamesTheMeanings(std::string_view name) {
  return IsNamed(name, {"deutsch", "german", "bedeutung", "bedeutungen", "meaning", "meanings",
                        "back", "rückseite", "Übersetzung", "übersetzung", "translation", "antwort",
                        "answer", "definition"});
}

bool IsColumnNames(const std::vector<CsvField>& fields) {
  return fields.size() >= 2 && (NamesTheWords(fields[0].text) || NamesTheMeanings(fields[1].text));
}

void TakeColumnNames(const std::vector<CsvField>& names, WordList& list, const CodePage& page) {
  if (!names.empty() && !NamesTheWords(names[0].text)) {
    list.language = LanguageName(Trimmed(names[0].text), page);
  }
  for (size_t i = 2; i < names.size() && i < kColumns; ++i) {
    const std::string_view caption = Trimmed(names[i].text);
    if (caption == "Feld " + std::to_string(i - 1)) continue;
    list.captions[i - 2] = Caption(caption, page);
  }
}

// A backslash escapes only a backslash, a semicolon and a tab (written t); any other
// backslash is a character of its own, as in a list from a spreadsheet.
bool IsEscape(std::string_view text, size_t i) {
  return text[i] == '\\' && i + 1 < text.size() &&
         (text[i + 1] == '\\' || text[i + 1] == ';' || text[i + 1] == 't');
}

// The plain text of a field's piece: escapes undone, a line end a blank.
std::string Unescaped(std::string_view text) {
  const auto plain = [](char c) { return c != '\\' && c != '\r' && c != '\n'; };
  if (std::all_of(text.begin(), text.end(), plain)) return std::string(text);  // mostly
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsEscape(text, i)) {
      ++i;
      out += text[i] == 't' ? '\t' : text[i];
    } else if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

// A text of a field with the offset in the whole text where it begins: its line and
// column are found only where a problem is to be named.
struct FieldText {
  std::string utf8;
  size_t offset = 0;
};

class FieldReader {
 public:
  explicit FieldReader(bool html) : html_(html) {}

  FieldText Single(const CsvField& field) const {
    size_t offset = field.offset;
    const std::string_view text = field.quoted ? field.text : Trimmed(field.text, &offset);
    return FieldText{html_ ? HtmlText(text) : Unescaped(text), offset};
  }

  // The field's meanings, in `meanings` (emptied first).
  void Meanings(const CsvField& field, std::vector<FieldText>& meanings) const {
    meanings.clear();
    if (html_) {
      for (std::string& piece : HtmlPieces(field.text, true)) {
        meanings.push_back(FieldText{std::move(piece), field.offset});
      }
      return;
    }
    // Split at each unescaped semicolon and line end.
    const std::string_view text = field.text;
    size_t start = 0;
    bool afterSemicolon = false;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && IsEscape(text, i)) {
        ++i;
        continue;
      }
      if (i < text.size() && text[i] != ';' && text[i] != '\n' && text[i] != '\r') continue;
      meanings.push_back(Piece(field, start, i - start, afterSemicolon));
      afterSemicolon = i < text.size() && text[i] == ';';
      start = i + 1;
    }
  }

 private:
  // A meaning as it stands: trimmed without quotes; within quotes only the one blank
  // after "; " goes.
  FieldText Piece(const CsvField& field, size_t start, size_t length, bool afterSemicolon) const {
    size_t offset = field.offset + start;
    std::string_view text = std::string_view(field.text).substr(start, length);
    if (!field.quoted) {
      text = Trimmed(text, &offset);
    } else if (afterSemicolon && !text.empty() && text[0] == ' ') {
      text.remove_prefix(1);
      ++offset;
    }
    return FieldText{Unescaped(text), offset};
  }

  bool html_;
};

// Turns records into entries; what it needs for each is kept from one to the next.
class RecordReader {
 public:
  RecordReader(const TextPositions& positions, bool html, WordList& list, const CodePage& page)
      : positions_(positions), fields_(html), list_(list), page_(page) {}

  void Take(const std::vector<CsvField>& fields, int line) {
    if (fields.size() > kColumns) {
      list_.problems.push_back(WordListProblem{line, 0, "mehr als fünf Spalten"});
      return;
    }
    const FieldText word = fields_.Single(fields[0]);
    meanings_.clear();
    if (fields.size() > 1) fields_.Meanings(fields[1], meanings_);
    std::array<FieldText, 3> extra;
    for (size_t i = 2; i < fields.size(); ++i) extra[i - 2] = fields_.Single(fields[i]);

    // Mostly the entry has no problem, and the places of its texts are not needed.
    plain_.line = line;
    plain_.word = word.utf8;
    plain_.meanings.clear();
    for (const FieldText& meaning : meanings_) plain_.meanings.push_back(meaning.utf8);
    for (size_t i = 0; i < extra.size(); ++i) plain_.fields[i] = extra[i].utf8;
    if (AddPlainEntry(list_, plain_, page_)) return;

    RawEntry raw;
    raw.line = line;
    raw.word = Placed(word);
    for (const FieldText& meaning : meanings_) raw.meanings.push_back(Placed(meaning));
    for (size_t i = 2; i < fields.size(); ++i) raw.fields[i - 2] = Placed(extra[i - 2]);
    AddRawEntry(list_, raw, page_);
  }

 private:
  SourceText Placed(const FieldText& text) const {
    return SourceText{text.utf8, positions_.Line(text.offset), positions_.Column(text.offset)};
  }

  const TextPositions& positions_;
  FieldReader fields_;
  WordList& list_;
  const CodePage& page_;
  std::vector<FieldText> meanings_;
  PlainEntry plain_;
};

void ReadRecords(std::string_view text, size_t at, const Headers& headers, WordList& list,
                 const CodePage& page) {
  const TextPositions positions(text);
  RecordReader reader(positions, headers.html, list, page);
  CsvRecords records(text, at, *headers.separator);
  CsvRecord record;
  bool first = !headers.columns.has_value();
  while (records.Next(record)) {
    const int line = positions.Line(record.offset);
    if (record.badQuoting != nullptr) {
      list.problems.push_back(WordListProblem{line, 0, record.badQuoting});
      continue;
    }
    const std::vector<CsvField> fields = VocabularyFields(record, headers.skipped);
    if (fields.empty()) continue;
    if (std::exchange(first, false) && IsColumnNames(fields)) {
      TakeColumnNames(fields, list, page);
      continue;
    }
    reader.Take(fields, line);
  }
}

// "#columns:" split as a record of the list's own separator.
void TakeColumnsHeader(const Headers& headers, WordList& list, const CodePage& page) {
  if (!headers.columns) return;
  CsvRecords names(*headers.columns, 0, *headers.separator);
  CsvRecord record;
  if (names.Next(record)) TakeColumnNames(VocabularyFields(record, headers.skipped), list, page);
}

// ---- Writing ----

std::string Escaped(const Text& text, bool inMeanings, const CodePage& page) {
  std::string out;
  for (char c : OutsideForm(text, page).Bytes()) {
    if (c == '\\' || (c == ';' && inMeanings)) out += '\\';
    out += c;
  }
  return out;
}

bool HasBlankAtAnEdge(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

// Quotes a field where Anki would otherwise take it for something else.
std::string Field(std::string text, bool first, bool blankAtAnEdge) {
  const bool quote = text.find('"') != std::string::npos ||
                     (first && !text.empty() && text[0] == '#') || blankAtAnEdge ||
                     text.find('\t') != std::string::npos;
  if (!quote) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string SingleField(const Text& text, bool first, const CodePage& page) {
  return Field(Escaped(text, false, page), first, HasBlankAtAnEdge(text));
}

std::string MeaningsField(const std::vector<Text>& meanings, const CodePage& page) {
  std::string joined;
  bool blanks = false;
  for (const Text& meaning : meanings) {
    joined += (joined.empty() ? "" : "; ") + Escaped(meaning, true, page);
    blanks = blanks || HasBlankAtAnEdge(meaning);
  }
  return Field(joined, false, blanks);
}

}  // namespace

WordList ParseAnkiText(std::string_view text, const CodePage& page) {
  WordList list;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  size_t at = 0;
  Headers headers = ReadHeaders(text, at, list);
  if (!list.problems.empty()) return list;
  if (!headers.separator) headers.separator = GuessedSeparator(text, at);
  TakeColumnsHeader(headers, list, page);
  ReadRecords(text, at, headers, list, page);
  return list;
}

std::string AnkiTextOf(const Text& language, const std::array<Text, 3>& captions,
                       const std::vector<WordListEntry>& entries, const CodePage& page) {
  std::string out =
      "#separator:tab\n#html:false\n#columns:" + SingleField(language, false, page) + "\tDeutsch";
  for (size_t i = 0; i < captions.size(); ++i) {
    out += "\t" + (captions[i].empty() ? "Feld " + std::to_string(i + 1)
                                       : SingleField(captions[i], false, page));
  }
  out += "\n";
  for (const WordListEntry& e : entries) {
    out += SingleField(e.word, true, page) + "\t" + MeaningsField(e.meanings, page);
    size_t used = 0;
    for (size_t i = 0; i < e.fields.size(); ++i) {
      if (!e.fields[i].empty()) used = i + 1;
    }
    for (size_t i = 0; i < used; ++i) out += "\t" + SingleField(e.fields[i], false, page);
    out += "\n";
  }
  return out;
}

}  // namespace lexomat
