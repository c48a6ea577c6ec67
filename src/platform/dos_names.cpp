/*
 * Host names, path components and search patterns meet here in one upper-case 8.3 form. A
 * component is first checked and cut into a name such as README.TXT; FcbForm then spreads that
 * over 11 blank-padded characters, PatternFcb does the same for a pattern, and FcbMatches compares
 * the two position by position. The functions share no state.
 */
#include "platform/dos_names.h"

#include <algorithm>
#include <cstring>

namespace lexomat {

unsigned char UpperCp437(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x81: return 0x9A;  // ü Ü
    case 0x82: return 0x90;  // é É
    case 0x84: return 0x8E;  // ä Ä
    case 0x86: return 0x8F;  // å Å
    case 0x87: return 0x80;  // ç Ç
    case 0x91: return 0x92;  // æ Æ
    case 0x94: return 0x99;  // ö Ö
    case 0xA4: return 0xA5;  // ñ Ñ
    default: return c;
  }
}

bool IsDosNameChar(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the terminating zero of its string, so byte 0 has to be ruled out first.
  return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

std::optional<Text> CanonicalComponent(std::string_view component) {
  size_t dot = component.find('.');
  std::string_view name = component.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
  if (name.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  Text result;
  for (unsigned char c : name) {
    if (!IsDosNameChar(c)) return std::nullopt;
    // Characters past the eighth are dropped but still checked, so a bad one there rejects the
    // whole component.
    if (result.size() < kNameLength) result += static_cast<char>(UpperCp437(c));
  }
  // A bare trailing dot vanishes: "abc." gives ABC.
  if (!extension.empty()) result += '.';
  size_t extensionStart = result.size();
  for (unsigned char c : extension) {
    if (!IsDosNameChar(c)) return std::nullopt;
    if (result.size() - extensionStart < kExtensionLength) {
      result += static_cast<char>(UpperCp437(c));
    }
  }
  return result;
}

std::string FcbForm(std::string_view dosName) {
  std::string fcb(kNameLength + kExtensionLength, ' ');
  // Split at the dot, these two would come out all blank.
  if (dosName == "." || dosName == "..") {
    fcb.replace(0, dosName.size(), dosName);
    return fcb;
  }
  size_t dot = dosName.find('.');
  std::string_view name = dosName.substr(0, std::min(dot, kNameLength));
  fcb.replace(0, name.size(), name);
  if (dot != std::string_view::npos) {
    std::string_view extension = dosName.substr(dot + 1, kExtensionLength);
    fcb.replace(kNameLength, extension.size(), extension);
  }
  return fcb;
}

std::optional<std::string> PatternFcb(std::string_view pattern) {
  if (pattern.empty()) return std::nullopt;
  if (pattern == "." || pattern == "..") return FcbForm(pattern);
  std::string fcb(kNameLength + kExtensionLength, ' ');
  size_t i = 0;
  // Both calls advance the same i, and each stops at a dot; once `*` has filled the field, what
  // follows it there is skipped.
  auto fill = [&](size_t begin, size_t end) {
    size_t j = begin;
    while (i < pattern.size() && pattern[i] != '.') {
      char c = pattern[i++];
      if (c == '*') {
        while (j < end) fcb[j++] = '?';
      } else if (j < end) {
        fcb[j++] = static_cast<char>(UpperCp437(static_cast<unsigned char>(c)));
      }
    }
  };
  fill(0, kNameLength);
  if (i < pattern.size()) {
    // Steps over the dot; a second dot ends the extension, so "a.b.c" searches as "a.b".
    ++i;
    fill(kNameLength, kNameLength + kExtensionLength);
  }
  return fcb;
}

bool FcbMatches(const std::string& pattern, const std::string& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    // `?` also matches padding, so "A?" finds A; name must be at least as long as pattern.
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

}  // namespace lexomat
