// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {

// DOS file names: 8 characters of name and 3 of extension, in upper case.
constexpr size_t kNameLength = 8;
constexpr size_t kExtensionLength = 3;

// The characters a DOS file name may hold.
bool IsDosNameChar(unsigned char c);

// One path component as the PC reads it: name and extension cut to 8 and 3
// characters, in upper case as the code page has it. Nothing when the component is
// no file name (a wildcard, a blank, a second dot, no name).
std::optional<Text> CanonicalComponent(std::string_view component, const CodePage& page);

// The 11-character form "NAME    EXT" in which DOS compares names; "." and ".."
// keep their dots.
std::string FcbForm(std::string_view dosName);

// A search pattern in the 11-character form: `*` fills the rest of its field with
// `?`, characters beyond a field's length are dropped, the rest is blank; letters in
// upper case as the code page has it.
std::optional<std::string> PatternFcb(std::string_view pattern, const CodePage& page);

// Whether a name in the 11-character form matches a pattern in that form.
bool FcbMatches(const std::string& pattern, const std::string& name);

// A file name split as the PC's file services split it.
struct SplitName {
  Text directory;  // up to and including the last backslash or colon
  Text name;       // from there to the first dot, at most 8 characters
  Text extension;  // from that dot on, at most 4 characters with the dot
};
SplitName SplitFileName(const Text& path);

// A DOS path made absolute: its components below C:\ in canonical form.
struct DosPath {
  std::vector<Text> components;
  bool endsInName = false;  // the last component was named, not "", "." or ".."
};

// The path taken from the current directory's components; nothing when it names
// another drive, climbs above C:\ or holds a component that is no file name. Only
// the backslash separates components: a slash is no separator and, as on the PC, no
// character a name may hold, so a path that holds one names nothing.
std::optional<DosPath> ParsePath(const Text& path, const std::vector<Text>& current,
                                 const CodePage& page);

}  // namespace lexomat
