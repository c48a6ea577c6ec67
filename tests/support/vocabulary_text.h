// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "vocab/vocabulary_list.h"

namespace lexomat::testing {

// The bytes of a file of these readable lines, each ending in CR LF.
std::string FileOf(std::initializer_list<std::string_view> lines);

// The first five lines of a vocabulary file.
std::string Header(std::string_view language = "Latein", std::string_view caption1 = "",
                   std::string_view caption2 = "", std::string_view caption3 = "");

// The vocabulary in one readable line: word{field 1|field 2|field 3}=meaning,meaning; ...
// with the braces only for an entry that has an extra block.
std::string Listing(const VocabularyCursor& list);

int32_t CountEntries(const VocabularyCursor& list);

}  // namespace lexomat::testing
