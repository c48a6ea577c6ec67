// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a KVTML 2.0 document (see kvtml.h).
#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <utility>
#include <variant>

#include "wordlist/kvtml.h"
#include "wordlist/kvtml_captions.h"
#include "wordlist/kvtml_elements.h"
#include "wordlist/kvtml_languages.h"
#include "wordlist/kvtml_names.h"
#include "wordlist/kvtml_places.h"
#include "wordlist/kvtml_texts.h"
#include "wordlist/outside_text.h"

namespace lexomat::kvtml {
namespace {

std::string GermanDescription(const pugi::xml_parse_result& result) {
  switch (result.status) {
    case pugi::status_out_of_memory:
      return "zu wenig Speicher";
    case pugi::status_unrecognized_tag:
      return "unbekanntes Tag";
    case pugi::status_bad_pi:
      return "fehlerhafte Verarbeitungsanweisung";
    case pugi::status_bad_comment:
      return "fehlerhafter Kommentar";
    case pugi::status_bad_cdata:
      return "fehlerhafter CDATA-Abschnitt";
    case pugi::status_bad_doctype:
      return "fehlerhafte Dokumenttyp-Angabe";
    case pugi::status_bad_pcdata:
      return "fehlerhafter Text";
    case pugi::status_bad_start_element:
      return "fehlerhaftes Start-Tag";
    case pugi::status_bad_attribute:
      return "fehlerhaftes Attribut";
    case pugi::status_bad_end_element:
      return "fehlerhaftes End-Tag";
    case pugi::status_end_element_mismatch:
      return "End-Tag passt nicht zum Start-Tag";
    case pugi::status_no_document_element:
      return "kein Element";
    default:
      return result.description();
  }
}

bool IsKvtml2(pugi::xml_node root) {
  const std::string_view version = root.attribute("version").value();
  return std::string_view(root.name()) == "kvtml" && (version == "2" || version.starts_with("2."));
}

// The elements of an entry that are read: its first translation of each language, the
// first text of the German one, and the first text and field elements of the foreign
// one. Found in one walk over the children each, as an entry is read.
struct EntryElements {
  pugi::xml_node foreignText;
  std::array<pugi::xml_node, 3> fields;
  pugi::xml_node germanText;
};

EntryElements ElementsOf(pugi::xml_node entry, const Languages& languages) {
  pugi::xml_node foreign;
  pugi::xml_node german;
  for (pugi::xml_node child = entry.first_child(); child && !(foreign && german);
       child = child.next_sibling()) {
    if (std::string_view(child.name()) != "translation") continue;
    const int id = IdOf(child);
    if (id == languages.foreign && !foreign) foreign = child;
    if (id == languages.german && !german) german = child;
  }
  EntryElements elements;
  elements.germanText = german.child("text");
  for (pugi::xml_node child = foreign.first_child(); child; child = child.next_sibling()) {
    const std::string_view name = child.name();
    if (name == "text") {
      if (!elements.foreignText) elements.foreignText = child;
      continue;
    }
    for (size_t i = 0; i < elements.fields.size(); ++i) {
      if (name == kFieldElements[i] && !elements.fields[i]) elements.fields[i] = child;
    }
  }
  return elements;
}

// Reads the entries of a document into the list.
class EntryReader {
 public:
  EntryReader(std::string_view xml, WordList& list, const CodePage& page)
      : xml_(xml), places_(xml), list_(list), page_(page) {}

  void Read(pugi::xml_node entries, const Languages& languages) {
    const auto children = entries.children("entry");
    list_.entries.reserve(list_.entries.size() +
                          static_cast<size_t>(std::distance(children.begin(), children.end())));
    for (pugi::xml_node entry : children) ReadEntry(entry, languages);
  }

  // Whether an entry read has the field.
  bool Uses(size_t field) const { return used_[field]; }

  int LineOf(pugi::xml_node node) { return places_.At(OffsetOf(node)).line; }

 private:
  void ReadEntry(pugi::xml_node entry, const Languages& languages) {
    const EntryElements elements = ElementsOf(entry, languages);
    if (AddPlain(entry, elements)) return;
    places_.Mark(OffsetOf(entry));
    RawEntry raw;
    raw.line = LineOf(entry);
    raw.word = Whole(elements.foreignText, raw.line);
    raw.meanings = Meanings(elements.germanText);
    if (raw.word.utf8.empty() && raw.meanings.empty()) return;
    for (size_t i = 0; i < raw.fields.size(); ++i) {
      raw.fields[i] = Whole(elements.fields[i], raw.line);
      if (!raw.fields[i].utf8.empty()) used_[i] = true;
    }
    AddRawEntry(list_, raw, page_);
  }

  // Adds the entry without finding the places of its texts, where it has no problem;
  // false where it has one or is passed over (the texts' places are needed then).
  bool AddPlain(pugi::xml_node entry, const EntryElements& elements) {
    plain_.word = TrimmedValue(elements.foreignText);
    PlainMeanings(elements.germanText);
    for (size_t i = 0; i < plain_.fields.size(); ++i) {
      plain_.fields[i] = TrimmedValue(elements.fields[i]);
    }
    plain_.line = LineOf(entry);
    if (!AddPlainEntry(list_, plain_, page_)) return false;
    for (size_t i = 0; i < plain_.fields.size(); ++i) {
      if (!plain_.fields[i].empty()) used_[i] = true;
    }
    return true;
  }

  // The meanings of the German text into plain_: views into the document, or into a
  // meaning kept unescaped where it holds a "\".
  void PlainMeanings(pugi::xml_node germanText) {
    plain_.meanings.clear();
    const pugi::xml_node textNode = TextNodeOf(germanText);
    if (!textNode) return;
    const std::string_view text = textNode.value();
    MeaningSpans(text, spans_);
    size_t unescapedCount = 0;
    for (const Span piece : spans_) {
      const Span span = Trimmed(text, piece);
      if (span.Empty()) continue;
      const std::string_view meaning = text.substr(span.begin, span.end - span.begin);
      if (meaning.find('\\') == std::string_view::npos) {
        plain_.meanings.push_back(meaning);
        continue;
      }
      if (unescapedCount == unescaped_.size()) unescaped_.emplace_back();
      std::string& kept = unescaped_[unescapedCount++];
      kept = Unescaped(meaning);
      plain_.meanings.push_back(kept);
    }
  }

  // The text read from value[span] (the span itself, or the meaning it holds) with the
  // place where the span begins.
  SourceText Source(std::string_view value, Span span, std::string text, TextInDocument& walk) {
    const size_t start = walk.OffsetOf(span.begin);
    const TextInDocument atStart = walk;
    const Places::Place place = places_.At(start);
    SourceText source{std::move(text), place.line, place.column};
    const size_t length = span.end - span.begin;
    const bool escaped = source.utf8.size() != length;
    if (escaped || walk.OffsetOf(span.end) - start != length) {
      PlaceCulprit(source, value, span, escaped, atStart);
    }
    return source;
  }

  // AddRawEntry places a character the system's text lacks by counting the characters
  // before it from the text's start. Where references, line ends or escapes stand
  // before it, the document has more characters there than the text read; the start
  // is moved back by as many, so that the count lands on the character in the file.
  void PlaceCulprit(SourceText& source, std::string_view value, Span span, bool escaped,
                    TextInDocument atStart) {
    const std::variant<Text, Unconvertible> converted = SystemText(Utf8View(source.utf8), page_);
    const auto* bad = std::get_if<Unconvertible>(&converted);
    if (bad == nullptr) return;
    size_t byte = ByteOfCharacter(source.utf8, bad->index);
    if (escaped) byte = EscapedIndex(value.substr(span.begin, span.end - span.begin), byte);
    const Places::Place place = places_.At(atStart.OffsetOf(span.begin + byte));
    source.line = place.line;
    source.column = place.column - static_cast<int>(bad->index);
  }

  // The element's text as one text.
  SourceText Whole(pugi::xml_node element, int line) {
    const std::optional<ElementText> text = TextOf(element);
    if (!text) return SourceText{"", line, 0};
    const Span span = Trimmed(text->value, Span{0, text->value.size()});
    if (span.Empty()) return SourceText{"", line, 0};
    TextInDocument walk(xml_, text->offset, text->value, text->references);
    return Source(text->value, span,
                  std::string(text->value.substr(span.begin, span.end - span.begin)), walk);
  }

  // The element's text as meanings; the empty ones left out.
  std::vector<SourceText> Meanings(pugi::xml_node element) {
    std::vector<SourceText> meanings;
    const std::optional<ElementText> text = TextOf(element);
    if (!text) return meanings;
    TextInDocument walk(xml_, text->offset, text->value, text->references);
    std::vector<Span> pieces;
    MeaningSpans(text->value, pieces);
    for (const Span piece : pieces) {
      const Span span = Trimmed(text->value, piece);
      if (span.Empty()) continue;
      std::string meaning = Unescaped(text->value.substr(span.begin, span.end - span.begin));
      meanings.push_back(Source(text->value, span, std::move(meaning), walk));
    }
    return meanings;
  }

  std::string_view xml_;
  Places places_;
  WordList& list_;
  const CodePage& page_;
  std::array<bool, 3> used_{};
  // Kept from entry to entry, so that the common case allocates nothing but the texts
  // it adds; a deque, so that a meaning kept stays where it is while more are added.
  PlainEntry plain_;
  std::vector<Span> spans_;
  std::deque<std::string> unescaped_;
};

// The captions of the file's comment; where it names none, the fields' names for the
// fields the entries use.
void ReadCaptions(pugi::xml_node root, const EntryReader& reader, WordList& list,
                  const CodePage& page) {
  const std::string_view comment =
      TextOf(root.child("information").child("comment")).value_or(ElementText{}).value;
  if (const std::optional<std::array<Text, 3>> captions = CaptionsOf(comment, page)) {
    list.captions = *captions;
    return;
  }
  for (size_t i = 0; i < list.captions.size(); ++i) {
    if (reader.Uses(i)) list.captions[i] = Cp437(kFieldNames[i]);
  }
}

void ReadDocument(std::string_view xml, pugi::xml_node root, WordList& list, const CodePage& page) {
  EntryReader reader(xml, list, page);
  const pugi::xml_node identifiers = root.child("identifiers");
  const std::optional<Languages> languages = FindLanguages(identifiers);
  if (!languages) {
    const int line = reader.LineOf(identifiers ? identifiers : root);
    list.problems.push_back(WordListProblem{line, 0, "keine zwei Sprachen (identifier)"});
    return;
  }
  list.language = LanguageOf(languages->foreignIdentifier, page);
  reader.Read(root.child("entries"), *languages);
  ReadCaptions(root, reader, list, page);
}

}  // namespace
}  // namespace lexomat::kvtml

namespace lexomat {

WordList ParseKvtml(std::string_view xml, const CodePage& page) {
  WordList list;
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    const int line =
        kvtml::Places(xml).At(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0))).line;
    list.problems.push_back(
        WordListProblem{line, 0, "kein gültiges XML: " + kvtml::GermanDescription(result)});
    return list;
  }
  const pugi::xml_node root = document.document_element();
  if (!kvtml::IsKvtml2(root)) {
    list.problems.push_back(WordListProblem{kvtml::Places(xml).At(kvtml::OffsetOf(root)).line, 0,
                                            "keine KVTML-2.0-Datei"});
    return list;
  }
  kvtml::ReadDocument(xml, root, list, page);
  return list;
}

}  // namespace lexomat
