// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/outside_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "pc/composition.h"

namespace lexomat {
namespace {

constexpr char32_t kNoCharacter = 0xFFFD;

// The plain form of a typographic character; nothing for any other character, and an
// empty text for one that stands for nothing visible.
std::optional<std::string_view> PlainForm(char32_t u) {
  switch (u) {
    case U'\u2018':
    case U'\u2019':
    case U'\u201A':
    case U'\u201B':
    case U'\u2032':
    case U'\u00B4':
      return "'";
    case U'\u201C':
    case U'\u201D':
    case U'\u201E':
    case U'\u201F':
    case U'\u2033':
      return "\"";
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2015':
    case U'\u2212':
      return "-";
    case U'\u2026':
      return "...";
    case U'\u2039':
      return "<";
    case U'\u203A':
      return ">";
    case U'\u00A0':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000':
      return " ";
    case U'\u00AD':
    case U'\u200B':
    case U'\u200C':
    case U'\u200D':
    case U'\u2060':
    case U'\uFEFF':
      return "";
    default:
      if (u >= U'\u2000' && u <= U'\u200A') return " ";
      return std::nullopt;
  }
}

bool IsPrintableAscii(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// Bytes that would end a line or the file where the vocabulary is kept.
bool BreaksAFile(int byte) { return byte == '\n' || byte == '\r' || byte == 26 || byte == 0; }

}  // namespace

std::variant<Text, Unconvertible> SystemText(Utf8View outside, const CodePage& page) {
  const std::string_view utf8 = outside.Bytes();
  Text out;
  out.reserve(utf8.size());
  size_t at = 0;
  size_t index = 0;
  char32_t previous = 0;  // the last character taken, for a combining mark after it
  for (; at < utf8.size(); ++index) {
    const unsigned char ascii = static_cast<unsigned char>(utf8[at]);
    if (IsPrintableAscii(ascii)) {  // most of any list: taken as it is, a run at a time
      size_t end = at + 1;
      while (end < utf8.size() && IsPrintableAscii(static_cast<unsigned char>(utf8[end]))) ++end;
      out.append(utf8.substr(at, end - at));
      index += end - at - 1;
      previous = static_cast<unsigned char>(utf8[end - 1]);
      at = end;
      continue;
    }
    const std::optional<char32_t> decoded = DecodeUtf8At(utf8, at);
    if (!decoded) return Unconvertible{index, kNoCharacter};
    const char32_t u = CanonicalCharacter(*decoded);
    if (u < 0x20 || u == 0x7F) return Unconvertible{index, u};
    if (IsCombiningMark(u)) {
      const std::optional<char32_t> letter = ComposedLetter(previous, u);
      const int byte = letter ? page.ByteOf(*letter) : -1;
      if (byte < 0) return Unconvertible{index, u};
      out.back() = static_cast<char>(byte);
      previous = 0;
      continue;
    }
    if (const std::optional<std::string_view> plain = PlainForm(u)) {
      out += *plain;
      previous = 0;
      continue;
    }
    const int byte = page.ByteOf(u);
    if (byte < 0 || BreaksAFile(byte)) return Unconvertible{index, u};
    out += static_cast<char>(byte);
    previous = u;
  }
  return out;
}

Utf8Text OutsideForm(std::string_view text, const CodePage& page) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t end = at;
    while (end < text.size() && IsPrintableAscii(static_cast<unsigned char>(text[end]))) ++end;
    out.append(text.substr(at, end - at));  // a run of plain ASCII as it is
    if (end == text.size()) break;
    AppendUtf8(out, page.Glyph(static_cast<uint8_t>(text[end])));
    at = end + 1;
  }
  return Utf8Text(std::move(out));
}

std::string DescribeCharacter(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string text = code;
  if (character >= 0x20 && character != 0x7F && character != kNoCharacter) {
    text += " „";
    AppendUtf8(text, character);
    text += "“";
  }
  return text;
}

}  // namespace lexomat
