// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the KVTML reader as a document, checks what it leaves (every entry
// has a word and a meaning, no text is longer than the vocabulary keeps, every problem
// names a line of the input), then writes the list read as KVTML and reads that
// again: it must come back without a problem as the same language, captions and
// entries.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_machine.h"
#include "vocab/vocabulary_list.h"
#include "wordlist/kvtml.h"

namespace lexomat {
namespace {

constexpr size_t kLanguageLength = 13;
constexpr size_t kCaptionLength = 30;

bool Fits(const Text& text) { return text.size() <= MaxTextLength; }

void CheckList(const WordList& list, std::string_view input) {
  Require(list.language.size() <= kLanguageLength, "the language name too long");
  for (const Text& caption : list.captions) {
    Require(caption.size() <= kCaptionLength, "a caption too long");
  }
  for (const WordListEntry& e : list.entries) {
    Require(!e.word.empty() && Fits(e.word), "a word empty or too long");
    Require(!e.meanings.empty(), "an entry without a meaning");
    for (const Text& meaning : e.meanings) {
      Require(!meaning.empty() && Fits(meaning), "a meaning empty or too long");
    }
    for (const Text& field : e.fields) Require(Fits(field), "an extra field too long");
  }
  const auto lines = static_cast<int>(std::count(input.begin(), input.end(), '\n')) + 1;
  for (const WordListProblem& p : list.problems) {
    Require(p.line >= 1 && p.line <= lines, "a problem outside the input's lines");
    Require(p.column >= 0, "a problem with a negative column");
  }
}

bool SameEntry(const WordListEntry& a, const WordListEntry& b) {
  return a.word == b.word && a.meanings == b.meanings && a.fields == b.fields;
}

void CheckRoundTrip(const WordList& list) {
  const WordList again = ParseKvtml(
      KvtmlOf(list.language, list.captions, list.entries, CodePage::Pc437()), CodePage::Pc437());
  Require(again.problems.empty(), "what was written reads back with a problem");
  Require(again.language == list.language, "the language changed on the way back");
  Require(again.captions == list.captions, "the captions changed on the way back");
  Require(std::equal(again.entries.begin(), again.entries.end(), list.entries.begin(),
                     list.entries.end(), SameEntry),
          "the entries changed on the way back");
}

}  // namespace
}  // namespace lexomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const lexomat::WordList list = lexomat::ParseKvtml(input, lexomat::CodePage::Pc437());
  lexomat::CheckList(list, input);
  lexomat::CheckRoundTrip(list);
  return 0;
}
