// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/composition.h"

#include <string_view>

namespace lexomat {
namespace {

// The letters of the code pages offered that a base letter and one combining mark
// make: for each mark, the bases and, at the same places, their letters.
struct Composition {
  char32_t mark;
  std::u32string_view bases;
  std::u32string_view letters;
};
constexpr Composition kCompositions[] = {
    {0x300, U"AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},  // grave
    {0x301, U"AEIOUYaeiouyCcLlNnRrSsZzΑΕΗΙΟΥΩϊαεηιϋουωГКгк",
     U"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹźΆΈΉΊΌΎΏΐάέήίΰόύώЃЌѓќ"},        // acute, tonos
    {0x302, U"AEIOUaeiou", U"ÂÊÎÔÛâêîôû"},                    // circumflex
    {0x303, U"ANOano", U"ÃÑÕãñõ"},                            // tilde
    {0x304, U"AaEeIiOoUu", U"ĀāĒēĪīŌōŪū"},                    // macron
    {0x306, U"AaGgУИиу", U"ĂăĞğЎЙйў"},                        // breve
    {0x307, U"EeIZz", U"ĖėİŻż"},                              // dot above
    {0x308, U"AEIOUaeiouyΙΥιυЕІеі", U"ÄËÏÖÜäëïöüÿΪΫϊϋЁЇёї"},  // diaeresis, dialytika
    {0x30A, U"AaUu", U"ÅåŮů"},                                // ring above
    {0x30B, U"OoUu", U"ŐőŰű"},                                // double acute
    {0x30C, U"CcDdEeLlNnRrSsTtZz", U"ČčĎďĚěĽľŇňŘřŠšŤťŽž"},    // caron
    {0x327, U"CcGgKkLlNnRrSsTt", U"ÇçĢģĶķĻļŅņŖŗŞşŢţ"},        // cedilla
    {0x328, U"AaEeIiUu", U"ĄąĘęĮįŲų"},                        // ogonek
};

constexpr bool EveryBaseHasItsLetter() {
  for (const Composition& c : kCompositions) {
    if (c.bases.size() != c.letters.size()) return false;
  }
  return true;
}
static_assert(EveryBaseHasItsLetter());

}  // namespace

bool IsCombiningMark(char32_t u) { return u >= 0x300 && u <= 0x36F; }

std::optional<char32_t> ComposedLetter(char32_t base, char32_t mark) {
  for (const Composition& c : kCompositions) {
    if (c.mark != mark) continue;
    const size_t at = c.bases.find(base);
    if (at != std::u32string_view::npos) return c.letters[at];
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
