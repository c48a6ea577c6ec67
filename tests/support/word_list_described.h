// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "wordlist/word_list.h"

namespace lexomat::testing {

// A word list's parts as the tests compare them, in readable UTF-8.

// An entry: "line: word = meaning / meaning [field|field|field]".
std::string Described(const WordListEntry& e);
std::vector<std::string> Described(const std::vector<WordListEntry>& entries);

// The same without the lines, for entries that went out and came back.
std::vector<std::string> Contents(std::vector<WordListEntry> entries);

// A problem: "line:column reason".
std::vector<std::string> Described(const std::vector<WordListProblem>& problems);

std::array<std::string, 3> Readable(const std::array<Text, 3>& captions);

}  // namespace lexomat::testing
