#include "wordlist/word_list.h"

#include <optional>
#include <string>
#include <utility>

#include "vocab/extra_fields.h"

namespace lexomat {
namespace {

constexpr char kMeaningSeparator[] = "; ";
constexpr size_t kColumns = 5;  // word, meanings, three fields

std::string Escaped(const Text& text) {
  std::string out;
  for (char c : Utf8(text)) {
    if (c == '\\' || c == ';') {
      out += '\\';
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

std::string ColumnNames(const Text& language, const std::array<Text, 3>& captions) {
  std::string names = Escaped(language) + "\tDeutsch";
  for (size_t i = 0; i < captions.size(); ++i) {
    names += "\t" + (captions[i].empty() ? "Feld " + std::to_string(i + 1) : Escaped(captions[i]));
  }
  return names;
}

// A backslash escapes only a backslash, a semicolon and a tab (written t); any other
// backslash is a character of its own, as in a list from a spreadsheet.
bool IsEscape(std::string_view text, size_t i) {
  return text[i] == '\\' && i + 1 < text.size() &&
         (text[i + 1] == '\\' || text[i + 1] == ';' || text[i + 1] == 't');
}

// Splits at each separator that no backslash escapes; the escapes stay.
std::vector<std::string> SplitUnescaped(std::string_view text, char separator) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsEscape(text, i)) {
      parts.back() += text.substr(i, 2);
      ++i;
    } else if (text[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsEscape(text, i)) {
      ++i;
      out += text[i] == 't' ? '\t' : text[i];
    } else {
      out += text[i];
    }
  }
  return out;
}

class LineReader {
 public:
  LineReader(int number, std::vector<std::string>& problems)
      : number_(number), problems_(problems) {}

  // The field's text in code page 437; on a problem it is noted and nothing comes back.
  std::optional<Text> Field(std::string_view raw, const char* what) {
    const std::string utf8 = Unescaped(raw);
    std::optional<Text> text = Cp437Whole(utf8);
    if (!text) return Problem(std::string(what) + " mit einem Zeichen außerhalb von Codepage 437");
    if (text->size() > MaxTextLength) {
      return Problem(std::string(what) + " länger als 35 Zeichen: " + utf8);
    }
    return text;
  }
  std::nullopt_t Problem(const std::string& what) {
    problems_.push_back("Zeile " + std::to_string(number_) + ": " + what);
    return std::nullopt;
  }

 private:
  int number_;
  std::vector<std::string>& problems_;
};

std::optional<WordListEntry> ParseLine(std::string_view line, int number,
                                       std::vector<std::string>& problems) {
  LineReader reader(number, problems);
  const std::vector<std::string> columns = SplitUnescaped(line, '\t');
  if (columns.size() > kColumns) return reader.Problem("mehr als fünf Spalten");
  WordListEntry entry;
  std::optional<Text> word = reader.Field(columns[0], "ein Wort");
  if (!word) return std::nullopt;
  if (word->empty()) return reader.Problem("kein Wort");
  entry.word = *word;
  if (columns.size() > 1) {
    for (std::string part : SplitUnescaped(columns[1], ';')) {
      if (!part.empty() && part[0] == ' ') part.erase(0, 1);
      if (part.empty()) continue;
      std::optional<Text> meaning = reader.Field(part, "eine Bedeutung");
      if (!meaning) return std::nullopt;
      entry.meanings.push_back(*meaning);
    }
  }
  if (entry.meanings.empty()) return reader.Problem("keine Bedeutung");
  for (size_t i = 2; i < columns.size(); ++i) {
    std::optional<Text> field = reader.Field(columns[i], "ein Zusatzfeld");
    if (!field) return std::nullopt;
    entry.fields[i - 2] = *field;
  }
  return entry;
}

// The header line "#columns:" names the language and the captions.
void TakeColumnNames(std::string_view names, WordList& list, int number) {
  LineReader reader(number, list.problems);
  const std::vector<std::string> columns = SplitUnescaped(names, '\t');
  if (std::optional<Text> language = reader.Field(columns[0], "die Sprache")) {
    list.language = language->substr(0, 13);
  }
  for (size_t i = 2; i < columns.size() && i < kColumns; ++i) {
    const std::string caption = Unescaped(columns[i]);
    if (caption == "Feld " + std::to_string(i - 1)) continue;
    if (std::optional<Text> text = Cp437Whole(caption)) list.captions[i - 2] = text->substr(0, 30);
  }
}

}  // namespace

std::string WordListOf(const Text& language, const std::array<Text, 3>& captions,
                       const VocabularyList& list) {
  std::string out =
      "#separator:tab\n#html:false\n#columns:" + ColumnNames(language, captions) + "\n";
  for (const VocabularyEntry* e = list.first; e != nullptr; e = e->next) {
    out += Escaped(e->word) + "\t";
    for (const Meaning* m = e->meanings; m != nullptr; m = m->next) {
      out += Escaped(m->text) + (m->next != nullptr ? kMeaningSeparator : "");
    }
    std::array<Text, 3> fields;
    size_t used = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
      fields[i] = GetExtraField(*e, static_cast<int>(i + 1));
      if (!fields[i].empty()) used = i + 1;
    }
    for (size_t i = 0; i < used; ++i) out += "\t" + Escaped(fields[i]);
    out += "\n";
  }
  return out;
}

WordList ParseWordList(std::string_view text) {
  WordList list;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool header = true;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header && !line.empty() && line[0] == '#') {
      if (line.substr(0, 9) == "#columns:") TakeColumnNames(line.substr(9), list, number);
      continue;
    }
    header = false;
    if (line.empty()) continue;
    if (std::optional<WordListEntry> entry = ParseLine(line, number, list.problems)) {
      list.entries.push_back(std::move(*entry));
    }
  }
  return list;
}

}  // namespace lexomat
