// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/utf8.h"

namespace lexomat {

// Turns UTF-8 bytes into code points and back, one character at a time. DecodeUtf8At takes the
// length from the lead byte, checks the first continuation byte against that lead, then gathers
// six bits from each continuation byte. AppendUtf8 picks the shortest form by the size of the
// value.
int Utf8Continuations(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// The narrowed ranges shut out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF
// (F4).
bool Utf8FitsAfterLead(uint8_t lead, uint8_t byte) {
  switch (lead) {
    case 0xE0:
      return byte >= 0xA0 && byte <= 0xBF;
    case 0xED:
      return byte >= 0x80 && byte <= 0x9F;
    case 0xF0:
      return byte >= 0x90 && byte <= 0xBF;
    case 0xF4:
      return byte >= 0x80 && byte <= 0x8F;
    default:
      return (byte & 0xC0) == 0x80;
  }
}

// The caller must keep at below text.size(); it moves on even on failure, so a decoding loop ends.
std::optional<char32_t> DecodeUtf8At(std::string_view text, size_t& at) {
  const auto lead = static_cast<uint8_t>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const int continuations = Utf8Continuations(lead);
  // The length is tested first, so text[at + 1] is read only when it exists.
  if (continuations == 0 || text.size() - at <= static_cast<size_t>(continuations) ||
      !Utf8FitsAfterLead(lead, static_cast<uint8_t>(text[at + 1]))) {
    ++at;
    return std::nullopt;
  }
  // Keeps the lead's value bits: for E2 82 AC the mask is 0x0F, and 2, 0x82, 0x20AC follow in
  // turn.
  char32_t u = lead & (0x3F >> continuations);
  for (int k = 1; k <= continuations; ++k) {
    const auto byte = static_cast<uint8_t>(text[at + static_cast<size_t>(k)]);
    if ((byte & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    u = (u << 6) | (byte & 0x3F);
  }
  at += static_cast<size_t>(continuations) + 1;
  return u;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace lexomat
