// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/code_page.h"

#include <iconv.h>

#include <string>
#include <utility>

#include "pc/cp437.h"

namespace lexomat {
namespace {

// What iconv_open gives when it cannot convert.
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

constexpr int kOffered[] = {437, 737, 775, 850, 852, 855, 857, 858,
                            860, 861, 862, 863, 865, 866, 869};

// The glyphs of the code page: those of 437 where the C library has no character for a
// byte (the control range, and a byte the code page leaves unassigned).
std::optional<std::array<char32_t, 256>> GlyphsFromIconv(int number) {
  const std::string name = "CP" + std::to_string(number);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == kNoConversion) return std::nullopt;
  std::array<char32_t, 256> glyphs;
  for (int b = 0; b < 256; ++b)
    glyphs[static_cast<size_t>(b)] = Cp437ToUnicode(static_cast<unsigned char>(b));
  for (int b = 0x80; b < 0x100; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[4] = {};
    char* inPointer = &in;
    size_t inLeft = 1;
    char* outPointer = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<size_t>(-1) &&
        outLeft == 0) {
      glyphs[static_cast<size_t>(b)] =
          static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }
  }
  iconv_close(cd);
  return glyphs;
}

bool IsGreek(char32_t u) { return u >= 0x0370 && u <= 0x03FF; }

// The capitals of the small letters of the Latin alphabet (ASCII, Latin-1, Latin
// Extended-A); every other character as it is. The dotless i of Turkish has none here:
// its capital I is the capital of i too, and the two letters must not meet.
char32_t LatinCapital(char32_t u) {
  if (u >= U'a' && u <= U'z') return u - 0x20;
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 0x20;
  if (u == 0xFF) return 0x178;
  const bool evenCapital = (u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177);
  if (evenCapital && u != 0x131) return (u % 2 == 1) ? u - 1 : u;
  const bool oddCapital = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
  if (oddCapital) return (u % 2 == 0) ? u - 1 : u;
  return u;
}

char32_t GreekCapital(char32_t u) {
  if (u == 0x3C2) return 0x3A3;  // final sigma
  if ((u >= 0x3B1 && u <= 0x3C1) || (u >= 0x3C3 && u <= 0x3CB)) return u - 0x20;
  if (u == 0x3AC) return 0x386;
  if (u >= 0x3AD && u <= 0x3AF) return u - 0x25;
  if (u == 0x3CC) return 0x38C;
  if (u == 0x3CD || u == 0x3CE) return u - 0x3F;
  return u;
}

char32_t CyrillicCapital(char32_t u) {
  if (u >= 0x430 && u <= 0x44F) return u - 0x20;
  if (u >= 0x450 && u <= 0x45F) return u - 0x50;
  const bool evenCapital = (u >= 0x460 && u <= 0x481) || (u >= 0x48A && u <= 0x4BF);
  if (evenCapital) return (u % 2 == 1) ? u - 1 : u;
  return u;
}

// The capital of a small letter of the Latin, Greek and Cyrillic alphabets; every other
// character as it is.
char32_t CapitalOf(char32_t u) {
  if (u < 0x370) return LatinCapital(u);
  return u < 0x400 ? GreekCapital(u) : CyrillicCapital(u);
}

// Characters typed or read that the PC drew with another code page character.
constexpr struct {
  char32_t character;
  char32_t drawnAs;
} kLookAlikes[] = {
    {U'\u03B2', U'\u00DF'},  // a Greek beta for the sharp s
    {U'\u2211', U'\u03A3'},  // the sum sign for a capital sigma
    {U'\u00D8', U'\u03C6'},  // a slashed O for a small phi
    {U'\u2205', U'\u03C6'},  // the empty set for a small phi
    {U'\u2208', U'\u03B5'},  // an element sign for a small epsilon
    {U'\u2202', U'\u03B4'},  // a partial derivative for a small delta
};

}  // namespace

const std::vector<int>& CodePage::Offered() {
  static const std::vector<int> offered(std::begin(kOffered), std::end(kOffered));
  return offered;
}

std::optional<CodePage> CodePage::Load(int number) {
  if (number == 437) return Pc437();
  bool offered = false;
  for (int n : kOffered) offered = offered || n == number;
  if (!offered) return std::nullopt;
  const std::optional<std::array<char32_t, 256>> glyphs = GlyphsFromIconv(number);
  if (!glyphs) return std::nullopt;
  return CodePage(number, *glyphs, IsGreek((*glyphs)[0xA0]) || IsGreek((*glyphs)[0x80]));
}

const CodePage& CodePage::Pc437() {
  static const CodePage pc437 = [] {
    std::array<char32_t, 256> glyphs;
    for (int b = 0; b < 256; ++b) {
      glyphs[static_cast<size_t>(b)] = Cp437ToUnicode(static_cast<unsigned char>(b));
    }
    return CodePage(437, glyphs, false);
  }();
  return pc437;
}

CodePage::CodePage(int number, const std::array<char32_t, 256>& glyphs, bool greekAlphabet)
    : number_(number), glyphs_(glyphs) {
  // A plain character wins over the glyph of a control code: where the code page has
  // § and ¶ of its own (0xF5 and 0xF4 in 850), they are those bytes, not 0x15 and 0x14.
  // Of two plain bytes with one glyph the lower wins.
  auto isControl = [](int b) { return b < 0x20 || b == 0x7F; };
  for (int b = 255; b >= 1; --b) {
    if (!isControl(b)) bytes_[glyphs_[static_cast<size_t>(b)]] = static_cast<uint8_t>(b);
  }
  for (int b = 1; b < 0x80; ++b) {
    if (isControl(b)) bytes_.emplace(glyphs_[static_cast<size_t>(b)], static_cast<uint8_t>(b));
  }
  for (int b = 0; b < 128; ++b) bytes_[static_cast<char32_t>(b)] = static_cast<uint8_t>(b);
  for (const auto& alike : kLookAlikes) {
    const auto drawn = bytes_.find(alike.drawnAs);
    if (drawn != bytes_.end() && !bytes_.count(alike.character)) {
      bytes_[alike.character] = drawn->second;
    }
  }
  for (int b = 0; b < 256; ++b) {
    const char32_t letter = glyphs_[static_cast<size_t>(b)];
    const bool ownAlphabet = b < 0x80 || greekAlphabet || !IsGreek(letter);
    const char32_t capitalLetter = CapitalOf(letter);
    const int capital = ownAlphabet && capitalLetter != letter ? ByteOf(capitalLetter) : -1;
    upper_[static_cast<size_t>(b)] = static_cast<uint8_t>(capital >= 0 ? capital : b);
    const bool keyFolds =
        (letter >= U'a' && letter <= U'z') || letter == U'ä' || letter == U'ö' || letter == U'ü';
    key_[static_cast<size_t>(b)] =
        keyFolds ? upper_[static_cast<size_t>(b)] : static_cast<uint8_t>(b);
  }
}

Utf8Text CodePage::Utf8Of(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    AppendUtf8(out, byte < 0x80 ? char32_t{byte} : Glyph(byte));
  }
  return Utf8Text(std::move(out));
}

int CodePage::ByteOf(char32_t character) const {
  const auto found = bytes_.find(character);
  return found == bytes_.end() ? -1 : found->second;
}

}  // namespace lexomat
