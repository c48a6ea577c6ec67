// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <compare>
#include <string_view>
#include <vector>

#include "vocab/vocabulary_list.h"

namespace lexomat {

// The comparison key of a stored text in a code page, held in place: making one and
// comparing two take no allocation and no visit to the text.
class StoredKey {
 public:
  // stored holds at most MaxTextLength characters, as every text of the store does.
  StoredKey(std::string_view stored, const CodePage& page);

  std::strong_ordering operator<=>(const StoredKey& other) const;
  bool operator==(const StoredKey& other) const { return (*this <=> other) == 0; }

 private:
  unsigned char size_;
  unsigned char bytes_[MaxTextLength];
};

// The keys of a list's entries in order, each with the first and the last entry of
// that key. The list runs in ascending key order and entries of one key stand
// together, so the entry in front of any key's entries is the last one of the next
// smaller key.
//
// The keys lie in short sorted blocks, and a search first picks the block by the
// blocks' last keys, which lie side by side: a search touches two small stretches
// of memory however many keys there are, and an insertion moves at most one block.
class KeyIndex {
 public:
  // Where a key stands: the last entry of the next smaller key (null when there is
  // none), the first entry whose key is not smaller, which follows it in the list
  // (null when there is none) and is the first of the key when the key is there,
  // the last entry of the key (null when it is not there), and the block and
  // position the key has or would take.
  struct Place {
    VocabularyEntry* lastBefore;
    VocabularyEntry* firstNotBefore;
    VocabularyEntry* lastOfKey;
    size_t block;
    size_t position;

    bool KeyPresent() const { return lastOfKey != nullptr; }
  };

  // The index of the list that starts with first, by the keys of the code page,
  // which outlives it.
  KeyIndex(VocabularyEntry* first, const CodePage& page);

  const CodePage& Page() const { return *page_; }

  Place Find(const StoredKey& key) const;
  // Where the key of a stored text stands.
  Place Find(std::string_view stored) const { return Find(StoredKey(stored, *page_)); }

  // Records entry, just linked in front of any entries of its key, found at place.
  void AddEntry(const Place& place, const StoredKey& key, VocabularyEntry* entry);

  // Forgets removed, just unlinked from behind before (null when it was the first
  // entry), whose key was found at place.
  void RemoveEntry(const Place& place, const VocabularyEntry* removed, VocabularyEntry* before);

  // True when no two entries share a key.
  bool EveryKeyOnce() const { return entries_ == keys_; }

 private:
  struct KeyedEntry {
    StoredKey key;
    VocabularyEntry* first;
    VocabularyEntry* last;
  };
  using Block = std::vector<KeyedEntry>;

  static Block NewBlock(KeyedEntry first);
  // Puts a new key at its place, splitting a full block first.
  void InsertKey(const Place& place, KeyedEntry keyed);
  void InsertBlock(size_t at, Block block);
  void SplitBlock(size_t block);

  const CodePage* page_;
  std::vector<Block> blocks_;          // none of them empty
  std::vector<StoredKey> blockLasts_;  // the last key of each block
  size_t entries_ = 0, keys_ = 0;
};

}  // namespace lexomat
