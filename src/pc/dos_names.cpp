// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/dos_names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lexomat {
namespace {

// Brings DOS names, search patterns and paths into one fixed shape, so that they can be compared
// byte by byte. ParsePath cuts a path at its backslashes and sends each real name through
// CanonicalComponent, which checks, shortens and capitalises it. FcbForm and PatternFcb lay a name
// and a pattern out in the same 11 blank-padded columns, which FcbMatches then compares one by
// one. FcbForm changes no case, so its input must already be in capitals to match a pattern.
bool IsSeparator(char c) { return c == '\\'; }

}  // namespace

bool IsDosNameChar(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the closing zero of its string, so a zero byte has to be ruled out first.
  return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

std::optional<Text> CanonicalComponent(std::string_view component, const CodePage& page) {
  size_t dot = component.find('.');
  std::string_view name = component.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : component.substr(dot + 1);
  if (name.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  Text result;
  for (unsigned char c : name) {
    // The check comes before the cut, so a bad character past the eighth still rejects the whole
    // component.
    if (!IsDosNameChar(c)) return std::nullopt;
    if (result.size() < kNameLength) result += static_cast<char>(page.Upper(c));
  }
  // A bare dot at the end is dropped: "brief." becomes "BRIEF", and "brief.text" becomes
  // "BRIEF.TEX".
  if (!extension.empty()) result += '.';
  size_t extensionStart = result.size();
  for (unsigned char c : extension) {
    if (!IsDosNameChar(c)) return std::nullopt;
    if (result.size() - extensionStart < kExtensionLength) {
      result += static_cast<char>(page.Upper(c));
    }
  }
  return result;
}

std::string FcbForm(std::string_view dosName) {
  std::string fcb(kNameLength + kExtensionLength, ' ');
  // Split at the first dot, these two would have an empty name and lose their dots.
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

std::optional<std::string> PatternFcb(std::string_view pattern, const CodePage& page) {
  if (pattern.empty()) return std::nullopt;
  if (pattern == "." || pattern == "..") return FcbForm(pattern);
  std::string fcb(kNameLength + kExtensionLength, ' ');
  size_t i = 0;
  auto fill = [&](size_t begin, size_t end) {
    size_t j = begin;
    while (i < pattern.size() && pattern[i] != '.') {
      char c = pattern[i++];
      if (c == '*') {
        while (j < end) fcb[j++] = '?';
      } else if (j < end) {
        fcb[j++] = static_cast<char>(page.Upper(static_cast<uint8_t>(c)));
      }
    }
  };
  fill(0, kNameLength);
  if (i < pattern.size()) {
    ++i;
    fill(kNameLength, kNameLength + kExtensionLength);
  }
  return fcb;
}

// Both strings need the same 11 columns; a question mark also matches a padding blank.
bool FcbMatches(const std::string& pattern, const std::string& name) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

SplitName SplitFileName(const Text& path) {
  size_t cut = path.find_last_of("\\:");
  size_t nameStart = cut == Text::npos ? 0 : cut + 1;
  SplitName split;
  split.directory = path.substr(0, nameStart);
  // The search starts behind the folder part, so a dot in a folder's name is not taken for the
  // extension's.
  size_t dot = path.find('.', nameStart);
  size_t nameEnd = dot == Text::npos ? path.size() : dot;
  split.name = path.substr(nameStart, std::min(nameEnd - nameStart, kNameLength));
  if (dot != Text::npos) split.extension = path.substr(dot, 1 + kExtensionLength);
  return split;
}

std::optional<DosPath> ParsePath(const Text& path, const std::vector<Text>& current,
                                 const CodePage& page) {
  size_t i = 0;
  if (path.size() >= 2 && path[1] == ':') {
    if (path[0] != 'C' && path[0] != 'c') return std::nullopt;  // no other drive exists
    i = 2;
  }
  DosPath result;
  if (i < path.size() && IsSeparator(path[i])) {
    ++i;
  } else {
    result.components = current;
  }
  // The bound includes the end of the path, so "A\" gets a last, empty component that clears
  // endsInName, and an empty path yields the current directory.
  while (i <= path.size()) {
    size_t end = i;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view component(path.data() + i, end - i);
    i = end + 1;
    result.endsInName = false;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (result.components.empty()) return std::nullopt;  // nothing lies above C:\ .
      result.components.pop_back();
      continue;
    }
    std::optional<Text> name = CanonicalComponent(component, page);
    if (!name) return std::nullopt;
    result.components.push_back(*name);
    result.endsInName = true;
  }
  return result;
}

}  // namespace lexomat
