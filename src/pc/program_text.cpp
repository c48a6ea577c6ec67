// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/program_text.h"

#include <optional>

namespace lexomat {
namespace {

// The plain character that stands in for a character the code page lacks: the base
// letter of an accented Latin letter (one letter, so that the text keeps its length),
// the nearest ASCII sign of a few signs; '?' for anything else.
char StandIn(char32_t character) {
  // The Latin-1 letters from U+00C0 to U+00FF, each by its base letter.
  constexpr char kLatin1Letters[] =
      "AAAAAAACEEEEIIII"   // À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
      "DNOOOOO?OUUUUYTs"   // Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
      "aaaaaaaceeeeiiii"   // à á â ã ä å æ ç è é ê ë ì í î ï
      "dnooooo?ouuuuyty";  // ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
  if (character >= 0xC0 && character <= 0xFF) return kLatin1Letters[character - 0xC0];
  switch (character) {
    case U'ƒ':
      return 'f';
    case U'ª':
      return 'a';
    case U'º':
      return 'o';
    case U'«':
      return '<';
    case U'»':
      return '>';
    case U'¡':
      return '!';
    case U'\u00A0':  // a no-break space
      return ' ';
    default:
      return '?';
  }
}

char ByteFor(const CodePage& page, char32_t character) {
  const int byte = page.ByteOf(character);
  return static_cast<char>(byte >= 0 ? byte
                                     : page.ByteOf(static_cast<char32_t>(StandIn(character))));
}

}  // namespace

Text ProgramText(const CodePage& page, std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> character = DecodeUtf8At(utf8, at);
    if (character) out += ByteFor(page, *character);
  }
  return out;
}

Text DeliveredText(const CodePage& page, std::string_view cp437) {
  Text out;
  out.reserve(cp437.size());
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x80 ? c : ByteFor(page, Cp437ToUnicode(byte));
  }
  return out;
}

}  // namespace lexomat
