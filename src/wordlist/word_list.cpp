// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/word_list.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "vocab/vocabulary_list.h"
#include "wordlist/outside_text.h"

namespace lexomat {
namespace {

constexpr size_t kLanguageLength = 13;
constexpr size_t kCaptionLength = 30;
constexpr char32_t kNoCharacter = 0xFFFD;

std::string WhyNot(char32_t character, const CodePage& page) {
  if (character == kNoCharacter) return "Bytes, die kein UTF-8 sind";
  if (character < 0x20 || character == 0x7F) return "Steuerzeichen " + DescribeCharacter(character);
  return "Zeichen " + DescribeCharacter(character) + " fehlt in Codepage " +
         std::to_string(page.Number());
}

// Converts the entry's texts one after the other, noting the first problem of each.
class EntryConverter {
 public:
  EntryConverter(std::vector<WordListProblem>& problems, const CodePage& page)
      : problems_(problems), page_(page) {}

  std::optional<Text> Convert(const SourceText& source, const char* what) {
    if (source.utf8.empty()) return Text();
    std::variant<Text, Unconvertible> converted = SystemText(Utf8View(source.utf8), page_);
    if (const auto* bad = std::get_if<Unconvertible>(&converted)) {
      const int column = source.column + static_cast<int>(bad->index);
      Note(source.line, column, WhyNot(bad->character, page_));
      return std::nullopt;
    }
    Text text = std::move(std::get<Text>(converted));
    if (text.size() > MaxTextLength) {
      Note(source.line, 0, std::string(what) + " länger als 35 Zeichen: „" + source.utf8 + "“");
      return std::nullopt;
    }
    return text;
  }

  void Note(int line, int column, std::string reason) {
    problems_.push_back(WordListProblem{line, column, std::move(reason)});
    ok_ = false;
  }
  bool Ok() const { return ok_; }

 private:
  std::vector<WordListProblem>& problems_;
  const CodePage& page_;
  bool ok_ = true;
};

// The text converted into `text`, where it converts and fits.
bool ConvertedFitting(std::string_view utf8, Text& text, const CodePage& page) {
  if (utf8.empty()) return true;
  std::variant<Text, Unconvertible> converted = SystemText(Utf8View(utf8), page);
  Text* done = std::get_if<Text>(&converted);
  if (done == nullptr || done->size() > MaxTextLength) return false;
  text = std::move(*done);
  return true;
}

Text Fitting(std::string_view utf8, size_t length, const CodePage& page) {
  std::variant<Text, Unconvertible> converted = SystemText(Utf8View(utf8), page);
  if (!std::holds_alternative<Text>(converted)) return "";
  return std::get<Text>(converted).substr(0, length);
}

}  // namespace

void AddRawEntry(WordList& list, const RawEntry& raw, const CodePage& page) {
  EntryConverter converter(list.problems, page);
  WordListEntry entry;
  entry.line = raw.line;
  if (std::optional<Text> word = converter.Convert(raw.word, "das Wort")) {
    entry.word = std::move(*word);
  }
  entry.meanings.reserve(raw.meanings.size());
  for (const SourceText& source : raw.meanings) {
    std::optional<Text> meaning = converter.Convert(source, "eine Bedeutung");
    if (meaning && !meaning->empty()) entry.meanings.push_back(std::move(*meaning));
  }
  for (size_t i = 0; i < raw.fields.size(); ++i) {
    if (std::optional<Text> field = converter.Convert(raw.fields[i], "ein Zusatzfeld")) {
      entry.fields[i] = std::move(*field);
    }
  }
  if (!converter.Ok()) return;
  if (entry.word.empty()) return converter.Note(raw.line, 0, "kein Wort");
  if (entry.meanings.empty()) return converter.Note(raw.line, 0, "keine Bedeutung");
  list.entries.push_back(std::move(entry));
}

bool AddPlainEntry(WordList& list, const PlainEntry& plain, const CodePage& page) {
  WordListEntry entry;
  entry.line = plain.line;
  if (!ConvertedFitting(plain.word, entry.word, page) || entry.word.empty()) return false;
  entry.meanings.reserve(plain.meanings.size());
  for (const std::string_view utf8 : plain.meanings) {
    Text meaning;
    if (!ConvertedFitting(utf8, meaning, page)) return false;
    if (!meaning.empty()) entry.meanings.push_back(std::move(meaning));
  }
  if (entry.meanings.empty()) return false;
  for (size_t i = 0; i < plain.fields.size(); ++i) {
    if (!ConvertedFitting(plain.fields[i], entry.fields[i], page)) return false;
  }
  list.entries.push_back(std::move(entry));
  return true;
}

Text LanguageName(std::string_view utf8, const CodePage& page) {
  return Fitting(utf8, kLanguageLength, page);
}

Text Caption(std::string_view utf8, const CodePage& page) {
  return Fitting(utf8, kCaptionLength, page);
}

}  // namespace lexomat
