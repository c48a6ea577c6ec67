// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/word_wrap.h"

namespace lexomat {
namespace {

// Breaks text into lines measured in characters, not bytes. Words splits at plain blanks and has
// Characters cut each word into one string per character, so a vector's size is its width and no
// cut falls inside a character. WrapWords fills each line as far as whole words go, and Join makes
// the bytes again. A no-break space becomes a blank only after the split, so it never separates
// words.
constexpr std::string_view kNoBreakSpace = "\xc2\xa0";

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string> Characters(std::string_view utf8) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < utf8.size();) {
    size_t length = 1;
    while (i + length < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80)
      ++length;
    std::string_view character = utf8.substr(i, length);
    characters.emplace_back(character == kNoBreakSpace ? std::string(" ") : std::string(character));
    i += length;
  }
  return characters;
}

std::vector<std::vector<std::string>> Words(std::string_view utf8) {
  std::vector<std::vector<std::string>> words;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find(' ', start);
    if (end == std::string_view::npos) end = utf8.size();
    // Blanks in a row, or at either end, yield no empty words.
    if (end > start) words.push_back(Characters(utf8.substr(start, end - start)));
    start = end + 1;
  }
  return words;
}

std::string Join(const std::vector<std::string>& characters, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) text += characters[i];
  return text;
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view utf8, int width) {
  std::vector<std::string> lines;
  // With a limit of 0 the loop that cuts long words would never advance.
  if (width < 1) return lines;
  const size_t limit = static_cast<size_t>(width);
  std::string line;
  size_t lineLength = 0;
  for (const std::vector<std::string>& word : Words(utf8)) {
    size_t from = 0;
    // The 1 is the blank between: at width 10, a line of 5 takes a word of 4 but not of 5.
    if (lineLength > 0 && lineLength + 1 + word.size() <= limit) {
      line += ' ' + Join(word, 0, word.size());
      lineLength += 1 + word.size();
      continue;
    }
    if (lineLength > 0) lines.push_back(line);
    // A word longer than a line fills whole lines first.
    for (; word.size() - from > limit; from += limit)
      lines.push_back(Join(word, from, from + limit));
    // The rest is never empty: at width 4, a word of 8 leaves 4 here, and one of 10 leaves 2,
    // which the next word may join.
    line = Join(word, from, word.size());
    lineLength = word.size() - from;
  }
  if (lineLength > 0) lines.push_back(line);
  return lines;
}

}  // namespace lexomat
