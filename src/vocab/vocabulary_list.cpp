#include "vocab/vocabulary_list.h"

#include <iterator>
#include <map>

#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"
#include "vocab/node_memory.h"

namespace lexomat {

// The list runs in ascending key order; entries of one key stand together, and the
// index holds the last of them.
struct KeyIndex {
  std::map<Text, VocabularyEntry*> lastOfKey;
};

namespace {

void ReleaseEntry(AccountedHeap& heap, VocabularyEntry* entry) noexcept {
  ClearMeanings(heap, entry->meanings);
  ClearExtraFields(heap, *entry);
  ReleaseEntryNode(heap, entry);
}

// The list's index, made on first use from whatever entries the list holds.
KeyIndex& IndexOf(VocabularyList& list) {
  if (list.keys == nullptr) {
    list.keys = new KeyIndex;
    for (VocabularyEntry* e = list.first; e != nullptr; e = e->next) {
      list.keys->lastOfKey.insert_or_assign(ComparisonKey(e->word), e);
    }
  }
  return *list.keys;
}

void DropIndex(VocabularyList& list) noexcept {
  delete list.keys;
  list.keys = nullptr;
}

// The last entry whose key is smaller than key; null when there is none.
VocabularyEntry* LastBefore(const KeyIndex& index, const Text& key) {
  const auto next = index.lastOfKey.lower_bound(key);
  return next == index.lastOfKey.begin() ? nullptr : std::prev(next)->second;
}

// Creates the entry behind before (in front of the list when before is null) and
// makes it current. The index takes it as the last of its key only when the key is
// new: an entry put in front of others of its key leaves their last one recorded.
void LinkNewEntry(AccountedHeap& heap, VocabularyList& list, VocabularyEntry* before,
                  const Text& stored, const Text& key) {
  VocabularyEntry*& link = before == nullptr ? list.first : before->next;
  VocabularyEntry* const entry = NewEntry(heap, stored, link);
  try {
    IndexOf(list).lastOfKey.try_emplace(key, entry);
  } catch (...) {
    ReleaseEntryNode(heap, entry);
    throw;
  }
  link = entry;
  list.current = entry;
}

bool HasKey(const VocabularyEntry* entry, const Text& key) {
  return entry != nullptr && ComparisonKey(entry->word) == key;
}

}  // namespace

Text StoredText(const Text& text) { return text.substr(0, MaxTextLength); }

bool IsEmpty(const VocabularyList& list) { return list.first == nullptr; }

// The result is that of a walk that starts at the current entry, or at the first
// when the word sorts before the current one, and moves on while the next key is
// smaller; the index finds where that walk would end.
void InsertWord(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount, const Text& word) {
  const Text stored = StoredText(word);
  const Text key = ComparisonKey(stored);
  if (IsEmpty(list)) {
    LinkNewEntry(heap, list, nullptr, stored, key);
    entryCount = 1;
    return;
  }
  VocabularyEntry* const start =
      key < ComparisonKey(list.current->word) ? list.first : list.current;
  const Text startKey = ComparisonKey(start->word);
  if (startKey > key) {
    // Only the first entry can be greater: the word goes in front of it.
    LinkNewEntry(heap, list, nullptr, stored, key);
    ++entryCount;
  } else if (startKey == key) {
    // The walk does not move; an entry of the same key behind the start is taken.
    if (HasKey(start->next, key)) list.current = start->next;
    else list.current = start;
  } else {
    VocabularyEntry* const before = LastBefore(IndexOf(list), key);
    if (HasKey(before->next, key)) {
      list.current = before->next;
    } else {
      LinkNewEntry(heap, list, before, stored, key);
      ++entryCount;
    }
  }
}

void InsertWordAhead(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                     const Text& word) {
  const Text stored = StoredText(word);
  const Text key = ComparisonKey(stored);
  const bool wasEmpty = IsEmpty(list);
  LinkNewEntry(heap, list, wasEmpty ? nullptr : LastBefore(IndexOf(list), key), stored, key);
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
  KeyIndex& index = IndexOf(list);
  VocabularyEntry* const removed = list.current;
  const Text key = ComparisonKey(removed->word);
  VocabularyEntry* before = nullptr;
  if (removed == list.first) {
    list.first = removed->next;
    list.current = list.first;
  } else {
    // The entry before it is the last one of a smaller key, or one of its own key
    // a few steps behind that.
    before = LastBefore(index, key);
    if (before == nullptr) before = list.first;
    while (before->next != nullptr && before->next != removed) before = before->next;
    list.current = before;
    before->next = removed->next;
  }
  const auto last = index.lastOfKey.find(key);
  if (last != index.lastOfKey.end() && last->second == removed) {
    if (HasKey(before, key)) last->second = before;
    else index.lastOfKey.erase(last);
  }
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
