// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/vocabulary_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "pc/utf8.h"
#include "vocab/extra_fields.h"

namespace lexomat::testing {

std::string FileOf(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) bytes += Cp437(line) + "\r\n";
  return bytes;
}

std::string Header(std::string_view language, std::string_view caption1, std::string_view caption2,
                   std::string_view caption3) {
  return FileOf({"Lexomat by Quendril", language, caption1, caption2, caption3});
}

std::string Listing(const VocabularyCursor& list) {
  std::string out;
  for (const VocabularyEntry* e = list.first; e != nullptr; e = e->next) {
    if (!out.empty()) out += "; ";
    out += Utf8(e->word);
    if (e->extraFields != nullptr) {
      out += "{" + Utf8(GetExtraField(*e, 1)) + "|" + Utf8(GetExtraField(*e, 2)) + "|" +
             Utf8(GetExtraField(*e, 3)) + "}";
    }
    out += "=";
    for (const Meaning* m = e->meanings; m != nullptr; m = m->next) {
      out += Utf8(m->text) + (m->next != nullptr ? "," : "");
    }
  }
  return out;
}

int32_t CountEntries(const VocabularyCursor& list) {
  int32_t count = 0;
  for (const VocabularyEntry* e = list.first; e != nullptr; e = e->next) ++count;
  return count;
}

}  // namespace lexomat::testing
