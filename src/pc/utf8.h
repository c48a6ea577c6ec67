// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lexomat {

// Text in UTF-8 as the outside world has it: the terminal, host names, word lists,
// the command line. Its type keeps it apart from the system's Text, a string of bytes
// in the PC's code page: the one becomes the other only through a conversion, never by
// being passed for the other.
class Utf8View {
 public:
  constexpr explicit Utf8View(std::string_view bytes) : bytes_(bytes) {}
  constexpr std::string_view Bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

class Utf8Text {
 public:
  Utf8Text() = default;
  explicit Utf8Text(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& Bytes() const& { return bytes_; }
  std::string Bytes() && { return std::move(bytes_); }
  operator Utf8View() const { return Utf8View(bytes_); }  // NOLINT(google-explicit-constructor)
  bool operator==(const Utf8Text&) const = default;

 private:
  std::string bytes_;
};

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
