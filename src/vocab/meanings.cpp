#include "vocab/meanings.h"

#include "vocab/comparison_key.h"
#include "vocab/node_memory.h"

namespace lexomat {

void AddMeaning(AccountedHeap& heap, VocabularyList& list, const Text& text) {
  const Text stored = StoredText(text);
  VocabularyEntry& entry = *list.current;
  if (entry.meanings == nullptr) {
    entry.meanings = NewMeaning(heap, stored, nullptr);
    return;
  }
  const Text key = ComparisonKey(stored);
  Meaning*& cursor = list.meaningCursor;
  cursor = entry.meanings;
  while (cursor->next != nullptr && key > ComparisonKey(cursor->next->text)) cursor = cursor->next;

  const Text cursorKey = ComparisonKey(cursor->text);
  if (cursorKey > key) {
    // Only the first meaning can be greater: the text goes in front of it.
    entry.meanings = NewMeaning(heap, stored, entry.meanings);
  } else if (cursor->next != nullptr && ComparisonKey(cursor->next->text) == key) {
    cursor = cursor->next;
  } else if (cursorKey != key) {
    cursor->next = NewMeaning(heap, stored, cursor->next);
  }
}

Meaning* CopyMeanings(AccountedHeap& heap, const Meaning* first) {
  Meaning* copy = nullptr;
  Meaning** tail = &copy;
  try {
    for (const Meaning* m = first; m != nullptr; m = m->next) {
      *tail = NewMeaning(heap, m->text, nullptr);
      tail = &(*tail)->next;
    }
  } catch (...) {
    ClearMeanings(heap, copy);  // a copy cut short by a full heap gives its part back
    throw;
  }
  return copy;
}

bool FindMeaning(const Meaning* first, const Text& text) {
  const Text key = ComparisonKey(StoredText(text));
  for (const Meaning* m = first; m != nullptr; m = m->next) {
    if (ComparisonKey(m->text) == key) return true;
  }
  return false;
}

bool WordHasMeaning(const VocabularyEntry* start, const Text& word, const Text& meaning) {
  const Text key = ComparisonKey(StoredText(word));
  for (const VocabularyEntry* e = start; e != nullptr; e = e->next) {
    if (ComparisonKey(e->word) == key) return FindMeaning(e->meanings, meaning);
  }
  return false;
}

void RemoveMeaning(AccountedHeap& heap, Meaning*& head, const Text& text) {
  const Text key = ComparisonKey(StoredText(text));
  for (Meaning** link = &head; *link != nullptr; link = &(*link)->next) {
    Meaning* meaning = *link;
    if (ComparisonKey(meaning->text) == key) {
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
