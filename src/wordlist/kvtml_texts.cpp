// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/kvtml_texts.h"

#include <variant>

#include "pc/cp437.h"
#include "pc/utf8.h"
#include "wordlist/outside_text.h"

namespace lexomat::kvtml {
namespace {

// Whether one character is blank or shows as nothing in the system's text.
bool IsBlank(std::string_view character) {
  if (character == " " || character == "\t" || character == "\n" || character == "\r") {
    return true;
  }
  if (character.size() == 1) return false;  // any other ASCII character shows
  // The blanks and the invisible characters are the same in every code page.
  const std::variant<Text, Unconvertible> system =
      SystemText(Utf8View(character), CodePage::Pc437());
  const Text* text = std::get_if<Text>(&system);
  return text != nullptr && (text->empty() || *text == " ");
}

bool IsAsciiBlank(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// Where the span begins once the blanks at its start are passed.
size_t FirstShown(std::string_view text, Span span) {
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
  return span.begin;
}

// Where the span ends once the blanks at its end are dropped.
size_t LastShownEnd(std::string_view text, Span span) {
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
  return span.end;
}

// Whether a "\" at the index escapes the character after it: a ";" or a "\".
bool EscapesAt(std::string_view text, size_t at) {
  return text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == ';' || text[at + 1] == '\\');
}

}  // namespace

Span Trimmed(std::string_view text, Span span) {
  span.begin = FirstShown(text, span);
  span.end = LastShownEnd(text, span);
  return span;
}

void MeaningSpans(std::string_view text, std::vector<Span>& spans) {
  spans.clear();
  size_t begin = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (EscapesAt(text, at)) {
      ++at;
    } else if (text[at] == ';') {
      spans.push_back(Span{begin, at});
      begin = at + 1;
    }
  }
  spans.push_back(Span{begin, text.size()});
}

std::string Unescaped(std::string_view piece) {
  std::string meaning;
  meaning.reserve(piece.size());
  for (size_t at = 0; at < piece.size(); ++at) {
    if (EscapesAt(piece, at)) ++at;
    meaning += piece[at];
  }
  return meaning;
}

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

size_t EscapedIndex(std::string_view piece, size_t byte) {
  size_t at = 0;
  for (size_t i = 0; i < byte && at < piece.size(); ++i) at += EscapesAt(piece, at) ? 2 : 1;
  return at;
}

size_t ByteOfCharacter(std::string_view utf8, size_t index) {
  size_t at = 0;
  for (size_t i = 0; i < index && at < utf8.size(); ++i) DecodeUtf8At(utf8, at);
  return at;
}

}  // namespace lexomat::kvtml
