// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/word_list_described.h"

namespace lexomat::testing {

std::string Described(const WordListEntry& e) {
  std::string text = std::to_string(e.line) + ": " + Utf8(e.word) + " =";
  for (size_t i = 0; i < e.meanings.size(); ++i)
    text += (i == 0 ? " " : " / ") + Utf8(e.meanings[i]);
  return text + " [" + Utf8(e.fields[0]) + "|" + Utf8(e.fields[1]) + "|" + Utf8(e.fields[2]) + "]";
}

std::vector<std::string> Described(const std::vector<WordListEntry>& entries) {
  std::vector<std::string> described;
  for (const WordListEntry& e : entries) described.push_back(Described(e));
  return described;
}

std::vector<std::string> Contents(std::vector<WordListEntry> entries) {
  for (WordListEntry& e : entries) e.line = 0;
  return Described(entries);
}

std::vector<std::string> Described(const std::vector<WordListProblem>& problems) {
  std::vector<std::string> described;
  for (const WordListProblem& p : problems) {
    described.push_back(std::to_string(p.line) + ":" + std::to_string(p.column) + " " + p.reason);
  }
  return described;
}

std::array<std::string, 3> Readable(const std::array<Text, 3>& captions) {
  return {Utf8(captions[0]), Utf8(captions[1]), Utf8(captions[2])};
}

}  // namespace lexomat::testing
