// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a KVTML 2.0 document (see kvtml.h). Its texts come from the system's text, so
// they hold no character XML forbids.
#include <charconv>
#include <ctime>

#include "wordlist/kvtml.h"
#include "wordlist/kvtml_captions.h"
#include "wordlist/kvtml_languages.h"
#include "wordlist/kvtml_names.h"
#include "wordlist/kvtml_texts.h"
#include "wordlist/outside_text.h"
#include "wordlist/xml_text.h"

namespace lexomat::kvtml {
namespace {

constexpr const char* kDocumentType =
    "kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\"";

// About what an entry of a school vocabulary takes in the document, its lesson's
// reference included: reserved ahead, so that the text is not copied as it grows.
constexpr size_t kBytesPerEntry = 320;

// The attribute " id=\"N\"", without a string of its own: the document has four of
// them for each entry.
class Id {
 public:
  explicit Id(size_t id) {
    const std::to_chars_result end = std::to_chars(digits_.data() + kStart, digits_.end(), id);
    *end.ptr = '"';
    length_ = static_cast<size_t>(end.ptr + 1 - digits_.data());
  }
  operator std::string_view() const { return {digits_.data(), length_}; }

 private:
  static constexpr size_t kStart = 5;  // after ' id="'
  std::array<char, kStart + 24> digits_{' ', 'i', 'd', '=', '"'};
  size_t length_ = 0;
};

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return date;
}

void WriteInformation(XmlText& xml, const std::string& name, const std::array<Text, 3>& captions,
                      const CodePage& page) {
  xml.Open("information");
  xml.Element("generator", "Lexomat 2");
  xml.Element("title", name);
  xml.Element("comment", CaptionComment(captions, page));
  xml.Element("date", Today());
  xml.Close("information");
}

void WriteIdentifier(XmlText& xml, int id, const std::string& name, const std::string& locale) {
  xml.Open("identifier", Id(static_cast<size_t>(id)));
  xml.Element("name", name);
  if (!locale.empty()) xml.Element("locale", locale);
  xml.Close("identifier");
}

void WriteIdentifiers(XmlText& xml, const std::string& name, const Text& language,
                      const CodePage& page) {
  xml.Open("identifiers");
  WriteIdentifier(xml, kForeignId, name, LocaleOf(language, page));
  WriteIdentifier(xml, kGermanId, "Deutsch", "de");
  xml.Close("identifiers");
}

// The German translation's text: the meanings, escaped, separated by "; ".
std::string MeaningsText(const std::vector<Text>& meanings, const CodePage& page) {
  std::string text;
  for (const Text& meaning : meanings) {
    if (!text.empty()) text += "; ";
    text += Escaped(OutsideForm(meaning, page).Bytes());
  }
  return text;
}

void WriteEntry(XmlText& xml, size_t id, const WordListEntry& e, const CodePage& page) {
  xml.Open("entry", Id(id));
  xml.Open("translation", Id(kForeignId));
  xml.Element("text", OutsideForm(e.word, page).Bytes());
  for (size_t i = 0; i < e.fields.size(); ++i) {
    if (!e.fields[i].empty())
      xml.Element(kFieldElements[i], OutsideForm(e.fields[i], page).Bytes());
  }
  xml.Close("translation");
  xml.Open("translation", Id(kGermanId));
  xml.Element("text", MeaningsText(e.meanings, page));
  xml.Close("translation");
  xml.Close("entry");
}

// The one lesson, named after the language, that holds every entry.
void WriteLesson(XmlText& xml, const std::string& name, size_t entries) {
  xml.Open("lessons");
  xml.Open("container");
  xml.Element("name", name.empty() ? "Wortschatz" : name);
  xml.Element("inpractice", "true");
  for (size_t i = 0; i < entries; ++i) xml.Empty("entry", Id(i));
  xml.Close("container");
  xml.Close("lessons");
}

}  // namespace
}  // namespace lexomat::kvtml

namespace lexomat {

std::string KvtmlOf(const Text& language, const std::array<Text, 3>& captions,
                    const std::vector<WordListEntry>& entries, const CodePage& page) {
  XmlText xml;
  xml.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  xml.Line(std::string("<!DOCTYPE ") + kvtml::kDocumentType + ">");
  xml.Open("kvtml", " version=\"2.0\"");
  const std::string name = OutsideForm(language, page).Bytes();
  kvtml::WriteInformation(xml, name, captions, page);
  kvtml::WriteIdentifiers(xml, name, language, page);
  xml.Open("entries");
  xml.Reserve(entries.size() * kvtml::kBytesPerEntry);
  for (size_t i = 0; i < entries.size(); ++i) kvtml::WriteEntry(xml, i, entries[i], page);
  xml.Close("entries");
  kvtml::WriteLesson(xml, name, entries.size());
  xml.Close("kvtml");
  return xml.Done();
}

}  // namespace lexomat
