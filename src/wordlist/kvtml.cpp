// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/kvtml.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <deque>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <utility>
#include <variant>

#include "pc/utf8.h"
#include "wordlist/outside_text.h"

namespace lexomat {
namespace {

constexpr size_t kForeignId = 0;
constexpr size_t kGermanId = 1;
// The elements of the foreign translation that hold the extra fields 1 to 3, and the
// captions a file without its own gets for them.
constexpr std::array<const char*, 3> kFieldElements = {"comment", "pronunciation", "example"};
constexpr std::array<const char*, 3> kFieldNames = {"Kommentar", "Aussprache", "Beispiel"};
constexpr std::string_view kCaptionLine = "Lexomat-Zusatzfeld ";
constexpr const char* kDocumentType =
    "kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\"";

// ---------------------------------------------------------------------------------
// Places in the document

// Line and column (both from 1, the column counted in characters) of byte offsets in
// the document. The offsets asked for grow from entry to entry, so one walk over the
// text answers them all; within an entry they may go back, and then the walk starts
// again from where the entry begins.
class Places {
 public:
  struct Place {
    size_t offset = 0;
    int line = 1;
    int column = 1;
  };

  explicit Places(std::string_view text) : text_(text) {}

  // Goes to the offset and remembers it as the place to start again from.
  void Mark(size_t offset) {
    Seek(offset);
    mark_ = here_;
  }

  Place At(size_t offset) {
    Seek(offset);
    return here_;
  }

 private:
  void Seek(size_t offset) {
    offset = std::min(offset, text_.size());
    if (offset < here_.offset) here_ = offset >= mark_.offset ? mark_ : Place{};
    if (offset == here_.offset) return;
    const std::string_view passed = text_.substr(here_.offset, offset - here_.offset);
    size_t lineEnd = passed.find('\n');
    if (lineEnd == std::string_view::npos) {
      here_.column += Characters(passed);
    } else {
      size_t lastLineEnd = 0;
      do {
        ++here_.line;
        lastLineEnd = lineEnd;
        lineEnd = passed.find('\n', lastLineEnd + 1);
      } while (lineEnd != std::string_view::npos);
      here_.column = 1 + Characters(passed.substr(lastLineEnd + 1));
    }
    here_.offset = offset;
  }

  static int Characters(std::string_view utf8) {
    int count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
  }

  std::string_view text_;
  Place here_;
  Place mark_;
};

size_t CharacterLength(char lead) {
  return 1 + static_cast<size_t>(Utf8Continuations(static_cast<uint8_t>(lead)));
}

bool IsDigit(char c, bool hex) {
  const auto byte = static_cast<unsigned char>(c);
  return hex ? std::isxdigit(byte) != 0 : std::isdigit(byte) != 0;
}

// The length of the reference at the start of raw (at a "&") that the parser replaced
// by its character; 0 where it left the "&" as it stands.
size_t ReferenceLength(std::string_view raw) {
  for (std::string_view named : {"&amp;", "&lt;", "&gt;", "&apos;", "&quot;"}) {
    if (raw.starts_with(named)) return named.size();
  }
  if (!raw.starts_with("&#")) return 0;
  const bool hex = raw.size() > 2 && raw[2] == 'x';
  const size_t digits = hex ? 3 : 2;
  size_t at = digits;
  while (at < raw.size() && IsDigit(raw[at], hex)) ++at;
  return at > digits && at < raw.size() && raw[at] == ';' ? at + 1 : 0;
}

// A text as the parser gives it (references replaced by their characters, line ends
// made "\n") walked beside the same text in the document, to find where in the
// document a byte of it stands.
class TextInDocument {
 public:
  TextInDocument(std::string_view document, size_t start, std::string_view value, bool references)
      : raw_(document.substr(std::min(start, document.size()))),
        start_(start),
        value_(value),
        references_(references),
        asItStands_(raw_.substr(0, value.size()) == value) {}

  // The document offset of value[index]; the indexes asked for must grow.
  size_t OffsetOf(size_t index) {
    index = std::min(index, value_.size());
    if (asItStands_) return start_ + index;  // no reference or line end in the way
    while (valueAt_ < index && rawAt_ < raw_.size()) Step();
    return start_ + rawAt_;
  }

 private:
  void Step() {
    const std::string_view rest = raw_.substr(rawAt_);
    if (references_ && rest[0] == '&') {
      if (const size_t length = ReferenceLength(rest)) {
        rawAt_ += length;
        valueAt_ += CharacterLength(value_[valueAt_]);
        return;
      }
    }
    if (rest[0] == '\r') {
      rawAt_ += rest.starts_with("\r\n") ? 2 : 1;
      valueAt_ += 1;
      return;
    }
    const size_t length = CharacterLength(rest[0]);
    rawAt_ += length;
    valueAt_ += length;
  }

  std::string_view raw_;
  size_t start_;
  std::string_view value_;
  bool references_;
  bool asItStands_;
  size_t rawAt_ = 0;
  size_t valueAt_ = 0;
};

size_t OffsetOf(pugi::xml_node node) {
  return static_cast<size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0));
}

// ---------------------------------------------------------------------------------
// Texts

// Whether one character is blank or shows as nothing in the system's text.
bool IsBlank(std::string_view character) {
  if (character == " " || character == "\t" || character == "\n" || character == "\r") {
    return true;
  }
  if (character.size() == 1) return false;  // any other ASCII character shows
  const std::variant<Text, Unconvertible> system = SystemText(character);
  const Text* text = std::get_if<Text>(&system);
  return text != nullptr && (text->empty() || *text == " ");
}

struct Span {
  size_t begin = 0;
  size_t end = 0;
  bool Empty() const { return begin >= end; }
};

bool IsAsciiBlank(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// The span without the blanks at its ends.
Span Trimmed(std::string_view text, Span span) {
  while (!span.Empty()) {
    const auto first = static_cast<unsigned char>(text[span.begin]);
    if (first < 0x80) {  // one ASCII character: no conversion needed to tell
      if (!IsAsciiBlank(first)) break;
      ++span.begin;
      continue;
    }
    size_t next = span.begin;
    DecodeUtf8At(text.substr(0, span.end), next);
    if (!IsBlank(text.substr(span.begin, next - span.begin))) break;
    span.begin = next;
  }
  while (!span.Empty()) {
    const auto last = static_cast<unsigned char>(text[span.end - 1]);
    if (last < 0x80) {
      if (!IsAsciiBlank(last)) break;
      --span.end;
      continue;
    }
    size_t start = span.end - 1;
    while (start > span.begin && span.end - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
      --start;
    }
    if (!IsBlank(text.substr(start, span.end - start))) break;
    span.end = start;
  }
  return span;
}

// The pieces of a German text between the ";" that no "\" escapes.
void MeaningSpans(std::string_view text, std::vector<Span>& spans) {
  spans.clear();
  size_t begin = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == ';' || text[at + 1] == '\\')) {
      ++at;
    } else if (text[at] == ';') {
      spans.push_back(Span{begin, at});
      begin = at + 1;
    }
  }
  spans.push_back(Span{begin, text.size()});
}

// A meaning with "\;" and "\\" read as ";" and "\".
std::string Unescaped(std::string_view piece) {
  std::string meaning;
  meaning.reserve(piece.size());
  for (size_t at = 0; at < piece.size(); ++at) {
    if (piece[at] == '\\' && at + 1 < piece.size() &&
        (piece[at + 1] == ';' || piece[at + 1] == '\\')) {
      ++at;
    }
    meaning += piece[at];
  }
  return meaning;
}

// A meaning as the German text holds it: see Unescaped and MeaningSpans.
std::string Escaped(std::string_view meaning) {
  std::string piece;
  piece.reserve(meaning.size() + 2);
  for (size_t at = 0; at < meaning.size(); ++at) {
    const char c = meaning[at];
    const bool startsAPair =
        at + 1 == meaning.size() || meaning[at + 1] == ';' || meaning[at + 1] == '\\';
    if (c == ';' || (c == '\\' && startsAPair)) piece += '\\';
    piece += c;
  }
  return piece;
}

// Where the character with the index begins in the UTF-8 text.
size_t ByteOfCharacter(std::string_view utf8, size_t index) {
  size_t at = 0;
  for (size_t i = 0; i < index && at < utf8.size(); ++i) DecodeUtf8At(utf8, at);
  return at;
}

// Where the byte of an Unescaped meaning stands in the piece it was read from.
size_t EscapedIndex(std::string_view piece, size_t byte) {
  size_t at = 0;
  for (size_t i = 0; i < byte && at < piece.size(); ++i) {
    const bool pair = piece[at] == '\\' && at + 1 < piece.size() &&
                      (piece[at + 1] == ';' || piece[at + 1] == '\\');
    at += pair ? 2 : 1;
  }
  return at;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The first character data of an element, with where it stands.
struct ElementText {
  std::string_view value;
  size_t offset = 0;
  bool references = false;  // whether the parser replaced references in it (not in CDATA)
};

pugi::xml_node TextNodeOf(pugi::xml_node element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    const pugi::xml_node_type type = child.type();
    if (type == pugi::node_pcdata || type == pugi::node_cdata) return child;
  }
  return {};
}

std::optional<ElementText> TextOf(pugi::xml_node element) {
  const pugi::xml_node text = TextNodeOf(element);
  if (!text) return std::nullopt;
  return ElementText{text.value(), OffsetOf(text), text.type() == pugi::node_pcdata};
}

// The element's text without the blanks at its ends.
std::string_view TrimmedValue(pugi::xml_node element) {
  const std::string_view value = TextNodeOf(element).value();
  const Span span = Trimmed(value, Span{0, value.size()});
  return value.substr(span.begin, span.end - span.begin);
}

// ---------------------------------------------------------------------------------
// Languages and captions

struct Languages {
  int foreign = -1;
  int german = -1;
  pugi::xml_node foreignIdentifier;
};

bool HasGermanLocale(pugi::xml_node identifier) {
  const std::string locale = AsciiLower(TrimmedValue(identifier.child("locale")));
  return locale == "de" || locale.starts_with("de_") || locale.starts_with("de-");
}

bool HasGermanName(pugi::xml_node identifier) {
  const std::string name = AsciiLower(TrimmedValue(identifier.child("name")));
  return name == "deutsch" || name == "german";
}

int IdOf(pugi::xml_node node) { return node.attribute("id").as_int(-1); }

template <typename Test>
int FirstIdentifier(pugi::xml_node identifiers, Test test) {
  for (pugi::xml_node identifier : identifiers.children("identifier")) {
    if (IdOf(identifier) >= 0 && test(identifier)) return IdOf(identifier);
  }
  return -1;
}

std::optional<Languages> FindLanguages(pugi::xml_node identifiers) {
  Languages languages;
  languages.german = FirstIdentifier(identifiers, HasGermanLocale);
  if (languages.german < 0) languages.german = FirstIdentifier(identifiers, HasGermanName);
  if (languages.german < 0) languages.german = kGermanId;
  for (pugi::xml_node identifier : identifiers.children("identifier")) {
    if (IdOf(identifier) >= 0 && IdOf(identifier) != languages.german) {
      languages.foreign = IdOf(identifier);
      languages.foreignIdentifier = identifier;
      break;
    }
  }
  const bool germanFound = FirstIdentifier(identifiers, [&](pugi::xml_node i) {
                             return IdOf(i) == languages.german;
                           }) >= 0;
  if (languages.foreign < 0 || !germanFound) return std::nullopt;
  return languages;
}

Text LanguageOf(pugi::xml_node identifier) {
  Text language = LanguageName(TrimmedValue(identifier.child("name")));
  while (!language.empty() && language.back() == ' ') language.pop_back();
  return language;
}

// A line "Lexomat-Zusatzfeld N (...): caption" of the file's comment: the field's
// index and the caption.
std::optional<std::pair<size_t, std::string_view>> CaptionLine(std::string_view line) {
  if (!line.starts_with(kCaptionLine)) return std::nullopt;
  line.remove_prefix(kCaptionLine.size());
  if (line.size() < 2 || line[0] < '1' || line[0] > '3' || (line[1] != ' ' && line[1] != ':')) {
    return std::nullopt;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view caption = line.substr(colon + 1);
  if (caption.starts_with(' ')) caption.remove_prefix(1);
  return std::pair{static_cast<size_t>(line[0] - '1'), caption};
}

// The captions the file's comment names; nothing where it names none.
std::optional<std::array<Text, 3>> CaptionsOf(std::string_view comment) {
  std::optional<std::array<Text, 3>> captions;
  size_t begin = 0;
  while (begin <= comment.size()) {
    const size_t end = std::min(comment.find('\n', begin), comment.size());
    if (const auto named = CaptionLine(comment.substr(begin, end - begin))) {
      if (!captions) captions.emplace();
      (*captions)[named->first] = Caption(named->second);
    }
    begin = end + 1;
  }
  return captions;
}

// ---------------------------------------------------------------------------------
// Reading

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
  EntryReader(std::string_view xml, WordList& list) : xml_(xml), places_(xml), list_(list) {}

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
    AddRawEntry(list_, raw);
  }

  // Adds the entry without finding the places of its texts, where it has no problem;
  // false where it has one or is passed over (the texts' places are needed then).
  bool AddPlain(pugi::xml_node entry, const EntryElements& elements) {
    plain_.word = TrimmedValue(elements.foreignText);
    plain_.meanings.clear();
    if (const pugi::xml_node textNode = TextNodeOf(elements.germanText)) {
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
    for (size_t i = 0; i < plain_.fields.size(); ++i) {
      plain_.fields[i] = TrimmedValue(elements.fields[i]);
    }
    plain_.line = LineOf(entry);
    if (!AddPlainEntry(list_, plain_)) return false;
    for (size_t i = 0; i < plain_.fields.size(); ++i) {
      if (!plain_.fields[i].empty()) used_[i] = true;
    }
    return true;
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
    const std::variant<Text, Unconvertible> converted = SystemText(source.utf8);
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
  std::array<bool, 3> used_{};
  // Kept from entry to entry, so that the common case allocates nothing but the texts
  // it adds; a deque, so that a meaning kept stays where it is while more are added.
  PlainEntry plain_;
  std::vector<Span> spans_;
  std::deque<std::string> unescaped_;
};

void ReadDocument(std::string_view xml, pugi::xml_node root, WordList& list) {
  EntryReader reader(xml, list);
  const pugi::xml_node identifiers = root.child("identifiers");
  const std::optional<Languages> languages = FindLanguages(identifiers);
  if (!languages) {
    const int line = reader.LineOf(identifiers ? identifiers : root);
    list.problems.push_back(WordListProblem{line, 0, "keine zwei Sprachen (identifier)"});
    return;
  }
  list.language = LanguageOf(languages->foreignIdentifier);
  reader.Read(root.child("entries"), *languages);
  const std::string_view comment =
      TextOf(root.child("information").child("comment")).value_or(ElementText{}).value;
  if (const std::optional<std::array<Text, 3>> captions = CaptionsOf(comment)) {
    list.captions = *captions;
    return;
  }
  for (size_t i = 0; i < list.captions.size(); ++i) {
    if (reader.Uses(i)) list.captions[i] = Cp437(kFieldNames[i]);
  }
}

// ---------------------------------------------------------------------------------
// Writing

// The locale of a language the vocabulary commonly names; empty for others.
std::string LocaleOf(const Text& language) {
  static constexpr std::pair<std::string_view, std::string_view> kLocales[] = {
      {"latein", "la"},     {"englisch", "en"},      {"französisch", "fr"}, {"italienisch", "it"},
      {"spanisch", "es"},   {"portugiesisch", "pt"}, {"griechisch", "el"},  {"russisch", "ru"},
      {"schwedisch", "sv"}, {"dänisch", "da"},       {"norwegisch", "no"},  {"polnisch", "pl"},
      {"türkisch", "tr"},   {"japanisch", "ja"},     {"chinesisch", "zh"},  {"hebräisch", "he"},
      {"finnisch", "fi"},   {"ungarisch", "hu"},
  };
  const std::string name = AsciiLower(OutsideForm(language));
  for (const auto& [known, locale] : kLocales) {
    if (name == known) return std::string(locale);
  }
  return "";
}

// The document as text, indented as pugixml indents it, written straight into a
// string: a tree of 100,000 entries built first would take three times as long. The
// texts come from the system's text, so they hold no character XML forbids.
class XmlText {
 public:
  void Open(std::string_view name, std::string_view attributes = "") {
    Begin(name, attributes);
    text_ += ">\n";
    ++depth_;
  }
  void Close(std::string_view name) {
    --depth_;
    Indent();
    text_ += "</";
    text_ += name;
    text_ += ">\n";
  }
  void Element(std::string_view name, std::string_view utf8) {
    Indent();
    text_ += '<';
    text_ += name;
    text_ += '>';
    for (size_t at = 0; at < utf8.size();) {
      size_t special = at;
      while (special < utf8.size() && !NeedsReference(utf8[special])) ++special;
      text_.append(utf8.substr(at, special - at));  // a run that needs no reference
      if (special == utf8.size()) break;
      text_ += utf8[special] == '&' ? "&amp;" : utf8[special] == '<' ? "&lt;" : "&gt;";
      at = special + 1;
    }
    text_ += "</";
    text_ += name;
    text_ += ">\n";
  }
  void Empty(std::string_view name, std::string_view attributes) {
    Begin(name, attributes);
    text_ += " />\n";
  }
  void Line(std::string_view line) {
    text_ += line;
    text_ += '\n';
  }
  void Reserve(size_t bytes) { text_.reserve(bytes); }
  std::string Done() { return std::move(text_); }

 private:
  static bool NeedsReference(char c) { return c == '&' || c == '<' || c == '>'; }
  void Indent() { text_.append(2 * depth_, ' '); }
  void Begin(std::string_view name, std::string_view attributes) {
    Indent();
    text_ += '<';
    text_ += name;
    text_ += attributes;
  }

  std::string text_;
  size_t depth_ = 0;
};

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

std::string CaptionComment(const std::array<Text, 3>& captions) {
  std::string comment;
  for (size_t i = 0; i < captions.size(); ++i) {
    if (i > 0) comment += '\n';
    comment += std::string(kCaptionLine) + std::to_string(i + 1) + " (" + kFieldNames[i] + "):";
    if (!captions[i].empty()) comment += " " + OutsideForm(captions[i]);
  }
  return comment;
}

void WriteIdentifier(XmlText& xml, int id, const std::string& name, const std::string& locale) {
  xml.Open("identifier", Id(static_cast<size_t>(id)));
  xml.Element("name", name);
  if (!locale.empty()) xml.Element("locale", locale);
  xml.Close("identifier");
}

void WriteEntry(XmlText& xml, size_t id, const WordListEntry& e) {
  xml.Open("entry", Id(id));
  xml.Open("translation", Id(kForeignId));
  xml.Element("text", OutsideForm(e.word));
  for (size_t i = 0; i < e.fields.size(); ++i) {
    if (!e.fields[i].empty()) xml.Element(kFieldElements[i], OutsideForm(e.fields[i]));
  }
  xml.Close("translation");
  std::string meanings;
  for (const Text& meaning : e.meanings) {
    if (!meanings.empty()) meanings += "; ";
    meanings += Escaped(OutsideForm(meaning));
  }
  xml.Open("translation", Id(kGermanId));
  xml.Element("text", meanings);
  xml.Close("translation");
  xml.Close("entry");
}

}  // namespace

WordList ParseKvtml(std::string_view xml) {
  WordList list;
  pugi::xml_document document;
  const pugi::xml_parse_result result =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    const int line =
        Places(xml).At(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0))).line;
    list.problems.push_back(
        WordListProblem{line, 0, "kein gültiges XML: " + GermanDescription(result)});
    return list;
  }
  const pugi::xml_node root = document.document_element();
  if (!IsKvtml2(root)) {
    list.problems.push_back(
        WordListProblem{Places(xml).At(OffsetOf(root)).line, 0, "keine KVTML-2.0-Datei"});
    return list;
  }
  ReadDocument(xml, root, list);
  return list;
}

// About what an entry of a school vocabulary takes in the document, its lesson's
// reference included: reserved ahead, so that the text is not copied as it grows.
constexpr size_t kBytesPerEntry = 320;

std::string KvtmlOf(const Text& language, const std::array<Text, 3>& captions,
                    const std::vector<WordListEntry>& entries) {
  XmlText xml;
  xml.Line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  xml.Line(std::string("<!DOCTYPE ") + kDocumentType + ">");
  xml.Open("kvtml", " version=\"2.0\"");
  const std::string name = OutsideForm(language);
  xml.Open("information");
  xml.Element("generator", "Lexomat 2");
  xml.Element("title", name);
  xml.Element("comment", CaptionComment(captions));
  xml.Element("date", Today());
  xml.Close("information");

  xml.Open("identifiers");
  WriteIdentifier(xml, kForeignId, name, LocaleOf(language));
  WriteIdentifier(xml, kGermanId, "Deutsch", "de");
  xml.Close("identifiers");

  xml.Open("entries");
  xml.Reserve(entries.size() * kBytesPerEntry);
  for (size_t i = 0; i < entries.size(); ++i) WriteEntry(xml, i, entries[i]);
  xml.Close("entries");

  xml.Open("lessons");
  xml.Open("container");
  xml.Element("name", name.empty() ? "Wortschatz" : name);
  xml.Element("inpractice", "true");
  for (size_t i = 0; i < entries.size(); ++i) xml.Empty("entry", Id(i));
  xml.Close("container");
  xml.Close("lessons");
  xml.Close("kvtml");
  return xml.Done();
}

}  // namespace lexomat
