// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/html_field.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

#include "pc/utf8.h"

namespace lexomat {
namespace {

// The named references of Latin-1, from U+00A0 on.
constexpr std::array<std::string_view, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct NamedCharacter {
  std::string_view name;
  char32_t character;
};
constexpr NamedCharacter kOtherNames[] = {
    {"amp", U'&'},         {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},
    {"apos", U'\''},       {"ndash", U'\u2013'},  {"mdash", U'\u2014'},  {"lsquo", U'\u2018'},
    {"rsquo", U'\u2019'},  {"sbquo", U'\u201A'},  {"ldquo", U'\u201C'},  {"rdquo", U'\u201D'},
    {"bdquo", U'\u201E'},  {"hellip", U'\u2026'}, {"bull", U'\u2022'},   {"euro", U'\u20AC'},
    {"trade", U'\u2122'},  {"dagger", U'\u2020'}, {"lsaquo", U'\u2039'}, {"rsaquo", U'\u203A'},
    {"thinsp", U'\u2009'}, {"ensp", U'\u2002'},   {"emsp", U'\u2003'},   {"zwnj", U'\u200C'},
    {"zwj", U'\u200D'},    {"minus", U'\u2212'},  {"alpha", U'\u03B1'},  {"beta", U'\u03B2'},
    {"pi", U'\u03C0'},     {"sigma", U'\u03C3'},  {"mu", U'\u03BC'},     {"infin", U'\u221E'},
};

// The place in kLatin1Names gives the character: "copy" has index 9 and so is U+00A9. The order of
// that table must therefore stay as it is. Upper and lower case differ, as in "Auml" and "auml".
std::optional<char32_t> Named(std::string_view name) {
  for (size_t i = 0; i < kLatin1Names.size(); ++i) {
    if (kLatin1Names[i] == name) return static_cast<char32_t>(0xA0 + i);
  }
  for (const NamedCharacter& n : kOtherNames) {
    if (n.name == name) return n.character;
  }
  return std::nullopt;
}

// Reads what follows the "#": "228" as decimal, "xE4" as hexadecimal, where E counts 14 and 14 *
// 16 + 4 is 228 again. A sign that is no digit of the base makes the whole no reference.
std::optional<char32_t> Numbered(std::string_view digits) {
  const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  if (hex) digits.remove_prefix(1);
  // Eight digits at most keep the value within 32 bits, even for "FFFFFFFF", so the sum below
  // cannot overflow.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
  }
  // Zero, surrogates and values past the end of Unicode are no characters to write as UTF-8. The
  // reference is still used up and shows as the replacement character.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  return static_cast<char32_t>(value);
}

// The character a reference at html[at] ("&amp;", "&#228;", "&#xE4;") stands for, with
// `length` its length; nothing where no known reference stands (the & is then itself).
std::optional<char32_t> Reference(std::string_view html, size_t at, size_t& length) {
  const size_t end = html.find(';', at);
  // The semicolon must stand within 12 bytes of the "&", so that an "&" in running text is not
  // paired with a semicolon far behind it.
  if (end == std::string_view::npos || end - at > 12) return std::nullopt;
  const std::string_view name = html.substr(at + 1, end - at - 1);
  length = end - at + 1;
  return !name.empty() && name[0] == '#' ? Numbered(name.substr(1)) : Named(name);
}

// Elements whose start or end breaks the line.
bool BreaksTheLine(std::string_view tag) {
  static constexpr std::string_view kBlocks[] = {
      "br", "div", "p",  "li", "ul", "ol", "tr",    "blockquote", "pre", "hr",
      "h1", "h2",  "h3", "h4", "h5", "h6", "table", "dl",         "dt",  "dd"};
  // The comparison is exact, so the tag has to come in lower case, as TagName returns it.
  for (std::string_view block : kBlocks) {
    if (tag == block) return true;
  }
  return false;
}

// The lower-case name of the tag that begins at html[at] (after "<" and an optional
// "/"); empty for a comment or a declaration.
std::string TagName(std::string_view html, size_t at) {
  size_t i = at + 1;
  if (i < html.size() && html[i] == '/') ++i;
  std::string name;
  // The name ends at the first character that is neither letter nor digit, so "<br/>" and "<br
  // class=x>" both give "br".
  while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i]))) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i++])));
  }
  return name;
}

// Where the tag or comment that begins at html[at] ends (past its ">"); npos when "<"
// begins none and stands for itself.
size_t TagEnd(std::string_view html, size_t at) {
  if (at + 1 >= html.size()) return std::string_view::npos;
  const char next = html[at + 1];
  // Comments are tested before other tags because a ">" inside one does not end it. A comment that
  // is never closed takes the rest of the text with it.
  if (html.substr(at, 4) == "<!--") {
    const size_t end = html.find("-->", at + 4);
    return end == std::string_view::npos ? html.size() : end + 3;
  }
  // Keeps the "<" of "a < b" or "<3" as text.
  if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/' && next != '!') {
    return std::string_view::npos;
  }
  const size_t end = html.find('>', at);
  return end == std::string_view::npos ? std::string_view::npos : end + 1;
}

// &nbsp; and its kin separate words as a blank does, and never stand at a piece's edge.
bool IsWideBlank(char32_t c) { return c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Collects the pieces: blanks collapsed, each piece trimmed, empty ones left out.
class Pieces {
 public:
  // A blank is only remembered here; Append writes it once more text comes. That makes one blank
  // of a run, and drops those at the start of a piece (current_ is empty) and at its end (Cut
  // forgets the one that waits).
  void Blank() { blank_ = !current_.empty(); }
  void Append(std::string_view text) {
    if (blank_) current_ += ' ';
    blank_ = false;
    current_ += text;
  }
  void Character(char32_t c) {
    // The character goes through Append so that a waiting blank is written before it.
    std::string text;
    AppendUtf8(text, c);
    Append(text);
  }
  void Cut() {
    if (!current_.empty()) pieces_.push_back(current_);
    current_.clear();
    blank_ = false;
  }
  // Closes the last piece, which no line break need follow, and moves the list out; it is
  // therefore the last call on the object.
  std::vector<std::string> Done() {
    Cut();
    return std::move(pieces_);
  }

 private:
  std::vector<std::string> pieces_;
  std::string current_;
  bool blank_ = false;
};

}  // namespace

// Walks the text once, and every branch moves on by at least one byte. With atSemicolons,
// "<b>a</b>;&nbsp;b<br>c" gives "a", "b" and "c": the b tags vanish without a cut, the semicolon
// and the br cut, and the blank after the semicolon is dropped.
std::vector<std::string> HtmlPieces(std::string_view html, bool atSemicolons) {
  Pieces pieces;
  size_t at = 0;
  while (at < html.size()) {
    const char c = html[at];
    size_t length = 0;
    std::optional<char32_t> referenced;
    size_t tagEnd = std::string_view::npos;
    if (IsBlank(c)) {
      pieces.Blank();
      ++at;
    } else if (c == '<' && (tagEnd = TagEnd(html, at)) != std::string_view::npos) {
      if (BreaksTheLine(TagName(html, at))) pieces.Cut();
      at = tagEnd;
    } else if (c == '&' && (referenced = Reference(html, at, length))) {
      if (IsWideBlank(*referenced)) {
        pieces.Blank();
      } else {
        // A decoded character goes straight into the piece and is not looked at again: "&#59;"
        // does not cut, and "&lt;" begins no tag.
        pieces.Character(*referenced);
      }
      at += length;
    } else if (c == ';' && atSemicolons) {
      // The semicolon that closes a known reference never comes here, since it was passed over
      // together with the reference.
      pieces.Cut();
      ++at;
    } else {
      // Also takes a "<" or "&" that begins nothing known. Characters of several bytes arrive byte
      // by byte and stay whole, as none of their bytes equals an ASCII sign tested above.
      pieces.Append(html.substr(at, 1));
      ++at;
    }
  }
  return pieces.Done();
}

std::string HtmlText(std::string_view html) {
  std::string text;
  for (const std::string& piece : HtmlPieces(html, false)) {
    // No piece is empty, so an empty text means the first piece, which gets no blank before it:
    // "a<br>b" becomes "a b".
    text += (text.empty() ? "" : " ") + piece;
  }
  return text;
}

}  // namespace lexomat
