// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the reader of Anki's text and spreadsheets' CSV, and checks what
// it gives: every entry has a word and a meaning within the lengths the vocabulary
// keeps and no byte that would break a vocabulary file's lines; and the entries,
// written as a word list again and read back, come back the same.
#include <cstdint>
#include <string_view>

#include "fuzz_machine.h"
#include "vocab/vocabulary_list.h"
#include "wordlist/anki_text.h"

namespace lexomat {
namespace {

void CheckText(const Text& text, bool mayBeEmpty) {
  Require(mayBeEmpty || !text.empty(), "an empty word or meaning");
  Require(text.size() <= MaxTextLength, "a text too long");
  Require(text.find_first_of(std::string_view("\r\n\x1A\0", 4)) == Text::npos,
          "a byte that breaks a line of the vocabulary file");
}

void CheckEntries(const WordList& list) {
  for (const WordListEntry& e : list.entries) {
    CheckText(e.word, false);
    Require(!e.meanings.empty(), "an entry without a meaning");
    for (const Text& m : e.meanings) CheckText(m, false);
    for (const Text& f : e.fields) CheckText(f, true);
  }
}

}  // namespace
}  // namespace lexomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lexomat;
  const CodePage& page = CodePage::Pc437();
  const WordList list =
      ParseAnkiText(std::string_view(reinterpret_cast<const char*>(data), size), page);
  CheckEntries(list);
  const WordList back =
      ParseAnkiText(AnkiTextOf(list.language, list.captions, list.entries, page), page);
  Require(back.problems.empty(), "what was written cannot be read");
  Require(back.entries.size() == list.entries.size(), "entries lost on the way back");
  for (size_t i = 0; i < list.entries.size(); ++i) {
    Require(back.entries[i].word == list.entries[i].word, "a word changed on the way back");
    Require(back.entries[i].meanings == list.entries[i].meanings,
            "meanings changed on the way back");
    Require(back.entries[i].fields == list.entries[i].fields, "fields changed on the way back");
  }
  return 0;
}
