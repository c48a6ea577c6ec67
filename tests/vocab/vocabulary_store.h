// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "pc/accounted_heap.h"
#include "pc/cp437.h"
#include "vocab/meanings.h"
#include "vocab/vocabulary_list.h"

namespace lexomat::testing {

// A vocabulary list with its own heap and count, written to and read back in
// readable literals (of code page 437). The list is cleared when the store goes.
struct VocabularyStore {
  VocabularyStore() = default;
  // A list whose keys are those of the code page.
  explicit VocabularyStore(const CodePage& codePage) : page(codePage) {}
  VocabularyStore(std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) Insert(w);
  }
  VocabularyStore(const VocabularyStore&) = delete;
  VocabularyStore& operator=(const VocabularyStore&) = delete;

  void Insert(std::string_view word) { InsertWord(heap, list, count, Cp437(word)); }
  void Add(std::string_view meaning) { AddMeaning(heap, list, Cp437(meaning)); }

  // The entry with this exact word, or null.
  VocabularyEntry* Entry(std::string_view word) const {
    for (VocabularyEntry* e = list.First(); e != nullptr; e = e->next) {
      if (e->word == Cp437(word)) return e;
    }
    return nullptr;
  }

  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const VocabularyEntry* e = list.First(); e != nullptr; e = e->next)
      words.push_back(Utf8(e->word));
    return words;
  }
  std::string Current() const { return list.current ? Utf8(list.current->word) : "(null)"; }
  int64_t Used() const { return heap.Size() - heap.FreeBytes(); }

  const CodePage& page = CodePage::Pc437();
  AccountedHeap heap;
  VocabularyList list{heap, page};
  int32_t count = 0;
};

inline std::vector<std::string> Texts(const Meaning* first) {
  std::vector<std::string> texts;
  for (const Meaning* m = first; m != nullptr; m = m->next) texts.push_back(Utf8(m->text));
  return texts;
}

}  // namespace lexomat::testing
