// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/vocabulary_list.h"

#include <cassert>
#include <utility>

#include "vocab/extra_fields.h"
#include "vocab/key_index.h"
#include "vocab/meanings.h"
#include "vocab/node_memory.h"

namespace lexomat {

// The links and the index of a list, for the operations of this file alone.
class ListLinks {
 public:
  static VocabularyEntry*& First(VocabularyList& list) { return list.first_; }
  static KeyIndex*& Keys(VocabularyList& list) { return list.keys_; }
};

namespace {

void ReleaseEntry(AccountedHeap& heap, VocabularyEntry* entry) noexcept {
  ClearMeanings(heap, entry->meanings);
  ClearExtraFields(heap, *entry);
  ReleaseEntryNode(heap, entry);
}

// The list's index, made on first use from whatever entries the list holds.
KeyIndex& IndexOf(VocabularyList& list) {
  KeyIndex*& keys = ListLinks::Keys(list);
  if (keys == nullptr) keys = new KeyIndex(list.First(), list.Page());
  return *keys;
}

void DropIndex(VocabularyList& list) noexcept {
  KeyIndex*& keys = ListLinks::Keys(list);
  delete keys;
  keys = nullptr;
}

// Creates the entry with key at its place: behind the last entry of the next smaller
// key, or in front of the list when there is none. It becomes current. The index
// tells what follows, so the entry in front is only written to.
void LinkNewEntry(AccountedHeap& heap, VocabularyList& list, const KeyIndex::Place& place,
                  std::string_view stored, const StoredKey& key) {
  assert(&heap == &list.Heap());
  VocabularyEntry*& link =
      place.lastBefore == nullptr ? ListLinks::First(list) : place.lastBefore->next;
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
VocabularyEntry* EntryBefore(VocabularyEntry* first, VocabularyEntry* lastBefore,
                             const VocabularyEntry* entry) {
  VocabularyEntry* before = lastBefore == nullptr ? first : lastBefore;
  while (before->next != nullptr && before->next != entry) before = before->next;
  return before;
}

bool HasKey(const VocabularyEntry* entry, const StoredKey& key, const CodePage& page) {
  return entry != nullptr && StoredKey(entry->word, page) == key;
}

}  // namespace

std::string_view StoredText(std::string_view text) { return text.substr(0, MaxTextLength); }

VocabularyList::VocabularyList(AccountedHeap& heap, const CodePage& page) noexcept
    : heap_(&heap), page_(&page) {}

VocabularyList::VocabularyList(VocabularyList&& other) noexcept
    : current(std::exchange(other.current, nullptr)),
      meaningCursor(std::exchange(other.meaningCursor, nullptr)),
      heap_(other.heap_),
      page_(other.page_),
      first_(std::exchange(other.first_, nullptr)),
      keys_(std::exchange(other.keys_, nullptr)) {}

VocabularyList& VocabularyList::operator=(VocabularyList&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  heap_ = other.heap_;
  page_ = other.page_;
  first_ = std::exchange(other.first_, nullptr);
  keys_ = std::exchange(other.keys_, nullptr);
  current = std::exchange(other.current, nullptr);
  meaningCursor = std::exchange(other.meaningCursor, nullptr);
  return *this;
}

VocabularyList::~VocabularyList() { Clear(); }

void VocabularyList::Clear() noexcept {
  while (first_ != nullptr) {
    VocabularyEntry* const entry = first_;
    first_ = entry->next;
    ReleaseEntry(*heap_, entry);
  }
  DropIndex(*this);
  current = nullptr;
  meaningCursor = nullptr;  // every meaning it could refer to is gone
}

bool IsEmpty(const VocabularyList& list) { return list.First() == nullptr; }
bool IsEmpty(const VocabularyCursor& cursor) { return cursor.first == nullptr; }

// The result is that of a walk that starts at the current entry, or at the first
// when the word sorts before the current one, and moves on while the next key is
// smaller; the index finds where that walk would end. Where the start matters, it
// decides only between two entries of one key, so it is looked at only when the list
// has such entries.
void InsertWord(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount, const Text& word) {
  const std::string_view stored = StoredText(word);
  const CodePage& page = list.Page();
  const StoredKey key(stored, page);
  KeyIndex& index = IndexOf(list);
  if (!index.EveryKeyOnce()) {
    VocabularyEntry* const start =
        key < StoredKey(list.current->word, page) ? list.First() : list.current;
    if (StoredKey(start->word, page) == key) {
      // The walk does not move; an entry of the same key behind the start is taken.
      list.current = HasKey(start->next, key, page) ? start->next : start;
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
  const StoredKey key(stored, list.Page());
  const bool wasEmpty = IsEmpty(list);
  LinkNewEntry(heap, list, IndexOf(list).Find(key), stored, key);
  entryCount = wasEmpty ? 1 : entryCount + 1;
}

// The walk starts at the last entry of the next smaller key when the list has its
// index, so paging backwards through a long list takes no walk from its start.
void PreviousEntry(const VocabularyCursor& cursor, VocabularyEntry*& entry) {
  if (IsEmpty(cursor) || entry == cursor.first) return;
  VocabularyEntry* const lastBefore =
      cursor.keys == nullptr ? nullptr : cursor.keys->Find(entry->word).lastBefore;
  entry = EntryBefore(cursor.first, lastBefore, entry);
}

void RemoveEntry(AccountedHeap& heap, VocabularyList& list) {
  assert(&heap == &list.Heap());
  if (IsEmpty(list)) return;
  VocabularyEntry*& first = ListLinks::First(list);
  VocabularyEntry* const removed = list.current;
  const KeyIndex::Place place = IndexOf(list).Find(removed->word);
  VocabularyEntry* before = nullptr;
  if (removed == first) {
    first = removed->next;
    list.current = first;
  } else {
    before = EntryBefore(first, place.lastBefore, removed);
    list.current = before;
    before->next = removed->next;
  }
  ListLinks::Keys(list)->RemoveEntry(place, removed, before);
  ReleaseEntry(heap, removed);
  if (IsEmpty(list)) DropIndex(list);
}

}  // namespace lexomat
