// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/composition.h"

namespace lexomat {
namespace {

// The letters of code page 437 that a base letter and one combining mark make.
struct Composition {
  char base;
  char32_t mark;
  char32_t letter;
};
constexpr Composition kCompositions[] = {
    {'a', 0x300, U'à'}, {'a', 0x301, U'á'}, {'a', 0x302, U'â'}, {'a', 0x308, U'ä'},
    {'a', 0x30A, U'å'}, {'A', 0x308, U'Ä'}, {'A', 0x30A, U'Å'}, {'c', 0x327, U'ç'},
    {'C', 0x327, U'Ç'}, {'e', 0x300, U'è'}, {'e', 0x301, U'é'}, {'e', 0x302, U'ê'},
    {'e', 0x308, U'ë'}, {'E', 0x301, U'É'}, {'i', 0x300, U'ì'}, {'i', 0x301, U'í'},
    {'i', 0x302, U'î'}, {'i', 0x308, U'ï'}, {'n', 0x303, U'ñ'}, {'N', 0x303, U'Ñ'},
    {'o', 0x300, U'ò'}, {'o', 0x301, U'ó'}, {'o', 0x302, U'ô'}, {'o', 0x308, U'ö'},
    {'O', 0x308, U'Ö'}, {'u', 0x300, U'ù'}, {'u', 0x301, U'ú'}, {'u', 0x302, U'û'},
    {'u', 0x308, U'ü'}, {'U', 0x308, U'Ü'}, {'y', 0x308, U'ÿ'},
};

}  // namespace

bool IsCombiningMark(char32_t u) { return u >= 0x300 && u <= 0x36F; }

std::optional<char32_t> ComposedLetter(char32_t base, char32_t mark) {
  for (const Composition& c : kCompositions) {
    if (static_cast<char32_t>(c.base) == base && c.mark == mark) return c.letter;
  }
  return std::nullopt;
}

char32_t CanonicalCharacter(char32_t u) {
  switch (u) {
    case U'\u212B':
      return U'Å';
    case U'\u2126':
      return U'Ω';
    case U'\u212A':
      return U'K';
    case U'\u037E':  // the Greek question mark
      return U';';
    case U'\u0387':  // the Greek ano teleia
      return U'\u00B7';
    case U'\u1FEF':  // the Greek varia
      return U'`';
    default:
      return u;
  }
}

}  // namespace lexomat
