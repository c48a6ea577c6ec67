#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace lexomat {

// DOS file names: 8 characters of name and 3 of extension, in upper case.
constexpr size_t kNameLength = 8;
constexpr size_t kExtensionLength = 3;

// Upper case as the code page has it: a-z and the accented letters that have a
// capital in the code page; every other byte stays.
unsigned char UpperCp437(unsigned char c);

// The characters a DOS file name may hold.
bool IsDosNameChar(unsigned char c);

// One path component as the PC reads it: name and extension cut to 8 and 3
// characters, in upper case. Nothing when the component is no file name (a
// wildcard, a blank, a second dot, no name).
std::optional<Text> CanonicalComponent(std::string_view component);

// The 11-character form "NAME    EXT" in which DOS compares names; "." and ".."
// keep their dots.
std::string FcbForm(std::string_view dosName);

// A search pattern in the 11-character form: `*` fills the rest of its field with
// `?`, characters beyond a field's length are dropped, the rest is blank.
std::optional<std::string> PatternFcb(std::string_view pattern);

// Whether a name in the 11-character form matches a pattern in that form.
bool FcbMatches(const std::string& pattern, const std::string& name);

}  // namespace lexomat
