// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/kvtml_captions.h"

#include <algorithm>
#include <utility>

#include "wordlist/kvtml_names.h"
#include "wordlist/outside_text.h"
#include "wordlist/word_list.h"

namespace lexomat::kvtml {
namespace {

// Turns the three field captions into comment lines and reads them back out of any comment text.
// Both directions share this prefix, so changing it would make captions in files already written
// unreadable. Reading splits the comment at line feeds and ignores lines that don't fit the
// pattern.
constexpr std::string_view kCaptionLine = "Lexomat-Zusatzfeld ";

// A line "Lexomat-Zusatzfeld N (...): caption" of the file's comment: the field's
// index and the caption.
std::optional<std::pair<size_t, std::string_view>> CaptionLine(std::string_view line) {
  if (!line.starts_with(kCaptionLine)) return std::nullopt;
  line.remove_prefix(kCaptionLine.size());
  // The digit must stand alone: "12 (x): y" is refused. "2 (Aussprache): Genus" gives index 1 and
  // "Genus".
  if (line.size() < 2 || line[0] < '1' || line[0] > '3' || (line[1] != ' ' && line[1] != ':')) {
    return std::nullopt;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view caption = line.substr(colon + 1);
  if (caption.starts_with(' ')) caption.remove_prefix(1);
  return std::pair{static_cast<size_t>(line[0] - '1'), caption};
}

}  // namespace

std::string CaptionComment(const std::array<Text, 3>& captions, const CodePage& page) {
  std::string comment;
  for (size_t i = 0; i < captions.size(); ++i) {
    if (i > 0) comment += '\n';
    comment += std::string(kCaptionLine) + std::to_string(i + 1) + " (" + kFieldNames[i] + "):";
    if (!captions[i].empty()) comment += " " + OutsideForm(captions[i], page).Bytes();
  }
  return comment;
}

std::optional<std::array<Text, 3>> CaptionsOf(std::string_view comment, const CodePage& page) {
  std::optional<std::array<Text, 3>> captions;
  size_t begin = 0;
  // With "<=", an empty comment is still checked once as an empty line; the end + 1 below then
  // ends the loop.
  while (begin <= comment.size()) {
    const size_t end = std::min(comment.find('\n', begin), comment.size());
    if (const auto named = CaptionLine(comment.substr(begin, end - begin))) {
      // Created only at the first caption line, so the caller can tell a comment without such
      // lines from one whose captions are empty. A repeated field takes its last line.
      if (!captions) captions.emplace();
      (*captions)[named->first] = Caption(named->second, page);
    }
    begin = end + 1;
  }
  return captions;
}

}  // namespace lexomat::kvtml
