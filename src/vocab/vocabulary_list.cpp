#include "vocab/vocabulary_list.h"

#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"
#include "vocab/node_memory.h"

namespace lexomat {
namespace {

void ReleaseEntry(AccountedHeap& heap, VocabularyEntry* entry) noexcept {
  ClearMeanings(heap, entry->meanings);
  ClearExtraFields(heap, *entry);
  ReleaseEntryNode(heap, entry);
}

}  // namespace

Text StoredText(const Text& text) { return text.substr(0, MaxTextLength); }

bool IsEmpty(const VocabularyList& list) { return list.first == nullptr; }

void InsertWord(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount, const Text& word) {
  const Text stored = StoredText(word);
  if (IsEmpty(list)) {
    list.first = NewEntry(heap, stored, nullptr);
    list.current = list.first;
    entryCount = 1;
    return;
  }
  // Words arriving in ascending order, as from a sorted file, each start where the
  // last one ended instead of at the first entry.
  const Text key = ComparisonKey(stored);
  if (key < ComparisonKey(list.current->word)) list.current = list.first;
  while (list.current->next != nullptr && key > ComparisonKey(list.current->next->word)) {
    list.current = list.current->next;
  }

  VocabularyEntry* const successor = list.current->next;
  const Text currentKey = ComparisonKey(list.current->word);
  if (currentKey > key) {
    // Only the first entry can be greater: the word goes in front of it.
    list.first = NewEntry(heap, stored, list.current);
    list.current = list.first;
    ++entryCount;
  } else if (successor != nullptr && ComparisonKey(successor->word) == key) {
    list.current = successor;
  } else if (currentKey != key) {
    list.current->next = NewEntry(heap, stored, successor);
    list.current = list.current->next;
    ++entryCount;
  }
}

void InsertWordAhead(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                     const Text& word) {
  const Text stored = StoredText(word);
  const Text key = ComparisonKey(stored);
  const bool wasEmpty = IsEmpty(list);
  if (wasEmpty || ComparisonKey(list.first->word) >= key) {
    list.first = NewEntry(heap, stored, list.first);
    list.current = list.first;
  } else {
    VocabularyEntry* before = list.first;
    while (before->next != nullptr && ComparisonKey(before->next->word) < key) {
      before = before->next;
    }
    before->next = NewEntry(heap, stored, before->next);
    list.current = before->next;
  }
  entryCount = wasEmpty ? 1 : entryCount + 1;
}

void PreviousEntry(const VocabularyList& list, VocabularyEntry*& entry) {
  if (IsEmpty(list) || entry == list.first) return;
  VocabularyEntry* before = list.first;
  while (before->next != nullptr && before->next != entry) before = before->next;
  entry = before;
}

void RemoveEntry(AccountedHeap& heap, VocabularyList& list) {
  if (IsEmpty(list)) return;
  VocabularyEntry* const removed = list.current;
  if (removed == list.first) {
    list.first = removed->next;
    list.current = list.first;
  } else {
    PreviousEntry(list, list.current);
    list.current->next = removed->next;
  }
  ReleaseEntry(heap, removed);
}

void ClearList(AccountedHeap& heap, VocabularyList& list) noexcept {
  while (list.first != nullptr) {
    VocabularyEntry* const entry = list.first;
    list.first = entry->next;
    ReleaseEntry(heap, entry);
  }
  list.current = nullptr;
  list.meaningCursor = nullptr;  // every meaning it could refer to is gone
}

}  // namespace lexomat
