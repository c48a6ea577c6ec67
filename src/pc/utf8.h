// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexomat {

// Strict UTF-8: overlong forms, surrogates and values past U+10FFFF are no characters.

// How many continuation bytes the lead byte takes; 0 for a byte that leads none.
int Utf8Continuations(uint8_t lead);
// Whether the byte may follow the lead byte as its first continuation byte (the
// later ones are any of 0x80..0xBF).
bool Utf8FitsAfterLead(uint8_t lead, uint8_t byte);

// The character that begins at text[at], with at moved past it; nothing, with at moved
// past the one byte, where no character begins.
std::optional<char32_t> DecodeUtf8At(std::string_view text, size_t& at);

void AppendUtf8(std::string& out, char32_t u);

}  // namespace lexomat
