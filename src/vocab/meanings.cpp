// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/meanings.h"

#include <cassert>

#include "vocab/comparison_key.h"
#include "vocab/node_memory.h"

namespace lexomat {

// Keeps an entry's meanings as a linked list in ascending key order, one per key. AddMeaning walks
// to the place and leaves meaningCursor there, while searching and removing compare keys without
// relying on the order. Sought texts pass through StoredText first, to match the form that was
// stored.
void AddMeaning(AccountedHeap& heap, VocabularyList& list, const Text& text) {
  assert(&heap == &list.Heap());
  const std::string_view stored = StoredText(text);
  VocabularyEntry& entry = *list.current;
  // An entry's very first meaning leaves meaningCursor untouched.
  if (entry.meanings == nullptr) {
    entry.meanings = NewMeaning(heap, stored, nullptr);
    return;
  }
  const CodePage& page = list.Page();
  Meaning*& cursor = list.meaningCursor;
  cursor = entry.meanings;
  // Stops before the first later key that is not smaller: adding e to b, d, f leaves the cursor on
  // d.
  while (cursor->next != nullptr && CompareKeys(stored, cursor->next->text, page) > 0)
    cursor = cursor->next;

  // After any step the cursor's key is smaller than the new one, so zero means the first meaning
  // already has the key and nothing is added.
  const auto cursorOrder = CompareKeys(cursor->text, stored, page);
  if (cursorOrder > 0) {
    // Only the first meaning can be greater: the text goes in front of it.
    entry.meanings = NewMeaning(heap, stored, entry.meanings);
  } else if (cursor->next != nullptr && CompareKeys(cursor->next->text, stored, page) == 0) {
    cursor = cursor->next;
  } else if (cursorOrder != 0) {
    cursor->next = NewMeaning(heap, stored, cursor->next);
  }
}

Meaning* CopyMeanings(AccountedHeap& heap, const Meaning* first) {
  Meaning* copy = nullptr;
  Meaning** tail = &copy;
  try {
    for (const Meaning* m = first; m != nullptr; m = m->next) {
      *tail = NewMeaning(heap, m->text, nullptr);
      // The copy ends in null after each step, so ClearMeanings can release a partial one.
      tail = &(*tail)->next;
    }
  } catch (...) {
    ClearMeanings(heap, copy);  // a copy cut short by a full heap gives its part back
    throw;
  }
  return copy;
}

bool FindMeaning(const Meaning* first, const Text& text, const CodePage& page) {
  const std::string_view stored = StoredText(text);
  for (const Meaning* m = first; m != nullptr; m = m->next) {
    if (CompareKeys(m->text, stored, page) == 0) return true;
  }
  return false;
}

bool WordHasMeaning(const VocabularyEntry* start, const Text& word, const Text& meaning,
                    const CodePage& page) {
  const std::string_view stored = StoredText(word);
  for (const VocabularyEntry* e = start; e != nullptr; e = e->next) {
    if (CompareKeys(e->word, stored, page) == 0) return FindMeaning(e->meanings, meaning, page);
  }
  return false;
}

void RemoveMeaning(AccountedHeap& heap, Meaning*& head, const Text& text, const CodePage& page) {
  const std::string_view stored = StoredText(text);
  // link addresses the pointer leading to the node, head or a next field, so removing the first
  // needs no special case.
  for (Meaning** link = &head; *link != nullptr; link = &(*link)->next) {
    Meaning* meaning = *link;
    if (CompareKeys(meaning->text, stored, page) == 0) {
      *link = meaning->next;
      ReleaseMeaning(heap, meaning);
      return;
    }
  }
}

void ClearMeanings(AccountedHeap& heap, Meaning*& head) noexcept {
  while (head != nullptr) {
    Meaning* meaning = head;
    head = meaning->next;
    ReleaseMeaning(heap, meaning);
  }
}

}  // namespace lexomat
