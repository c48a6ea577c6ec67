// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/vocabulary_list.h"

#include "vocab/extra_fields.h"
#include "vocab/key_index.h"
#include "vocab/meanings.h"
#include "vocab/node_memory.h"

namespace lexomat {
namespace {

void ReleaseEntry(AccountedHeap& heap, VocabularyEntry* entry) noexcept {
  ClearMeanings(heap, entry->meanings);
  ClearExtraFields(heap, *entry);
  ReleaseEntryNode(heap, entry);
}

// The list's index, made on first use from whatever entries the list holds.
KeyIndex& IndexOf(VocabularyList& list) {
  if (list.keys == nullptr) list.keys = new KeyIndex(list.first);
  return *list.keys;
}

void DropIndex(VocabularyList& list) noexcept {
  delete list.keys;
  list.keys = nullptr;
}

// Creates the entry with key at its place: behind the last entry of the next smaller
// key, or in front of the list when there is none. It becomes current. The index
// tells what follows, so the entry in front is only written to.
void LinkNewEntry(AccountedHeap& heap, VocabularyList& list, const KeyIndex::Place& place,
                  std::string_view stored, const StoredKey& key) {
  VocabularyEntry*& link = place.lastBefore == nullptr ? list.first : place.lastBefore->next;
  VocabularyEntry* const entry = NewEntry(heap, stored, place.firstNotBefore);
  try {
    IndexOf(list).AddEntry(place, key, entry);
  } catch (...) {
    ReleaseEntryNode(heap, entry);
    throw;
  }
  link = entry;
  list.current = entry;
}

// The entry in front of entry. The walk starts at lastBefore, the last entry of a
// smaller key (at the first entry when it is null): entry stands directly behind it
// or a few steps further on, among entries of its own key.
VocabularyEntry* EntryBefore(const VocabularyList& list, VocabularyEntry* lastBefore,
                             const VocabularyEntry* entry) {
  VocabularyEntry* before = lastBefore == nullptr ? list.first : lastBefore;
  while (before->next != nullptr && before->next != entry) before = before->next;
  return before;
}

bool HasKey(const VocabularyEntry* entry, const StoredKey& key) {
  return entry != nullptr && StoredKey(entry->word) == key;
}

}  // namespace

std::string_view StoredText(std::string_view text) { return text.substr(0, MaxTextLength); }

bool IsEmpty(const VocabularyList& list) { return list.first == nullptr; }

// The result is that of a walk that starts at the current entry, or at the first
// when the word sorts before the current one, and moves on while the next key is
// smaller; the index finds where that walk would end. Where the start matters, it
// decides only between two entries of one key, so it is looked at only when the list
// has such entries.
void InsertWord(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount, const Text& word) {
  const std::string_view stored = StoredText(word);
  const StoredKey key(stored);
  KeyIndex& index = IndexOf(list);
  if (!index.EveryKeyOnce()) {
    VocabularyEntry* const start = key < StoredKey(list.current->word) ? list.first : list.current;
    if (StoredKey(start->word) == key) {
      // The walk does not move; an entry of the same key behind the start is taken.
      list.current = HasKey(start->next, key) ? start->next : start;
      return;
    }
  }
  const KeyIndex::Place place = index.Find(key);
  if (place.KeyPresent()) {
    list.current = place.firstNotBefore;
    return;
  }
  const bool wasEmpty = IsEmpty(list);
  LinkNewEntry(heap, list, place, stored, key);
  entryCount = wasEmpty ? 1 : entryCount + 1;
}

void InsertWordAhead(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                     const Text& word) {
  const std::string_view stored = StoredText(word);
  const StoredKey key(stored);
  const bool wasEmpty = IsEmpty(list);
  LinkNewEntry(heap, list, IndexOf(list).Find(key), stored, key);
  entryCount = wasEmpty ? 1 : entryCount + 1;
}

// The walk starts at the last entry of the next smaller key when the list has its
// index, so paging backwards through a long list takes no walk from its start.
void PreviousEntry(const VocabularyList& list, VocabularyEntry*& entry) {
  if (IsEmpty(list) || entry == list.first) return;
  VocabularyEntry* const lastBefore =
      list.keys == nullptr ? nullptr : list.keys->Find(StoredKey(entry->word)).lastBefore;
  entry = EntryBefore(list, lastBefore, entry);
}

void RemoveEntry(AccountedHeap& heap, VocabularyList& list) {
  if (IsEmpty(list)) return;
  VocabularyEntry* const removed = list.current;
  const StoredKey key(removed->word);
  const KeyIndex::Place place = IndexOf(list).Find(key);
  VocabularyEntry* before = nullptr;
  if (removed == list.first) {
    list.first = removed->next;
    list.current = list.first;
  } else {
    before = EntryBefore(list, place.lastBefore, removed);
    list.current = before;
    before->next = removed->next;
  }
  list.keys->RemoveEntry(place, removed, before);
  ReleaseEntry(heap, removed);
  if (IsEmpty(list)) DropIndex(list);
}

void ClearList(AccountedHeap& heap, VocabularyList& list) noexcept {
  while (list.first != nullptr) {
    VocabularyEntry* const entry = list.first;
    list.first = entry->next;
    ReleaseEntry(heap, entry);
  }
  DropIndex(list);
  list.current = nullptr;
  list.meaningCursor = nullptr;  // every meaning it could refer to is gone
}

}  // namespace lexomat
