// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/key_index.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace lexomat {
namespace {

// The most keys a block holds; a full block is split in two before a key goes in.
constexpr size_t kBlockLength = 128;

}  // namespace

StoredKey::StoredKey(std::string_view stored, const CodePage& page)
    : size_(static_cast<unsigned char>(std::min(stored.size(), MaxTextLength))) {
  for (size_t i = 0; i < size_; ++i)
    bytes_[i] = page.KeyCharacter(static_cast<unsigned char>(stored[i]));
}

std::strong_ordering StoredKey::operator<=>(const StoredKey& other) const {
  const int order = std::memcmp(bytes_, other.bytes_, std::min(size_, other.size_));
  if (order != 0) return order <=> 0;
  return size_ <=> other.size_;
}

// The list is in key order already; blocks are filled to three quarters, so that
// the first insertions do not split every one of them.
KeyIndex::KeyIndex(VocabularyEntry* first, const CodePage& page) : page_(&page) {
  for (VocabularyEntry* e = first; e != nullptr; e = e->next) {
    ++entries_;
    const StoredKey key(e->word, page);
    if (!blocks_.empty() && blockLasts_.back() == key) {
      blocks_.back().back().last = e;
    } else if (blocks_.empty() || blocks_.back().size() >= kBlockLength * 3 / 4) {
      InsertBlock(blocks_.size(), NewBlock({key, e, e}));
      ++keys_;
    } else {
      blocks_.back().push_back({key, e, e});
      blockLasts_.back() = key;
      ++keys_;
    }
  }
}

KeyIndex::Place KeyIndex::Find(const StoredKey& key) const {
  if (blocks_.empty()) return {nullptr, nullptr, nullptr, 0, 0};
  const size_t block = std::min<size_t>(
      std::lower_bound(blockLasts_.begin(), blockLasts_.end(), key) - blockLasts_.begin(),
      blocks_.size() - 1);
  const Block& keys = blocks_[block];
  const size_t position =
      std::lower_bound(keys.begin(), keys.end(), key,
                       [](const KeyedEntry& e, const StoredKey& k) { return e.key < k; }) -
      keys.begin();
  VocabularyEntry* const lastBefore = position > 0 ? keys[position - 1].last
                                      : block > 0  ? blocks_[block - 1].back().last
                                                   : nullptr;
  if (position == keys.size()) {
    // Only the last block can end before the key.
    return {lastBefore, nullptr, nullptr, block, position};
  }
  const KeyedEntry& found = keys[position];
  return {lastBefore, found.first, found.key == key ? found.last : nullptr, block, position};
}

void KeyIndex::AddEntry(const Place& place, const StoredKey& key, VocabularyEntry* entry) {
  if (place.KeyPresent()) {
    blocks_[place.block][place.position].first = entry;
    ++entries_;
    return;
  }
  if (blocks_.empty()) {
    InsertBlock(0, NewBlock({key, entry, entry}));
  } else {
    InsertKey(place, {key, entry, entry});
  }
  ++entries_;
  ++keys_;
}

void KeyIndex::InsertKey(const Place& place, KeyedEntry keyed) {
  size_t block = place.block, position = place.position;
  if (blocks_[block].size() == kBlockLength) {
    SplitBlock(block);
    const size_t lowerLength = blocks_[block].size();
    if (position > lowerLength) {
      ++block;
      position -= lowerLength;
    }
  }
  // Within the block's room: nothing here can fail.
  Block& keys = blocks_[block];
  keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(position), keyed);
  blockLasts_[block] = keys.back().key;
}

void KeyIndex::RemoveEntry(const Place& place, const VocabularyEntry* removed,
                           VocabularyEntry* before) {
  Block& keys = blocks_[place.block];
  KeyedEntry& keyed = keys[place.position];
  --entries_;
  if (keyed.first != keyed.last) {
    // The key stays; its ends follow when one of them goes.
    if (removed == keyed.first)
      keyed.first = removed->next;
    else if (removed == keyed.last)
      keyed.last = before;
    return;
  }
  keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(place.position));
  --keys_;
  if (keys.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block));
    blockLasts_.erase(blockLasts_.begin() + static_cast<std::ptrdiff_t>(place.block));
  } else {
    blockLasts_[place.block] = keys.back().key;
  }
}

// Every block has room for its most keys from the start, so that no insertion into
// it needs memory.
KeyIndex::Block KeyIndex::NewBlock(KeyedEntry first) {
  Block block;
  block.reserve(kBlockLength);
  block.push_back(first);
  return block;
}

// Takes the memory first; the changes after it cannot fail, so a host out of memory
// leaves the index as it was.
void KeyIndex::InsertBlock(size_t at, Block block) {
  if (blocks_.size() == blocks_.capacity()) blocks_.reserve(2 * blocks_.size() + 1);
  if (blockLasts_.size() == blockLasts_.capacity()) blockLasts_.reserve(2 * blockLasts_.size() + 1);
  blockLasts_.insert(blockLasts_.begin() + static_cast<std::ptrdiff_t>(at), block.back().key);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), std::move(block));
}

void KeyIndex::SplitBlock(size_t block) {
  const Block& keys = blocks_[block];
  const size_t lowerLength = keys.size() / 2;
  Block upper = NewBlock(keys[lowerLength]);
  upper.insert(upper.end(), keys.begin() + static_cast<std::ptrdiff_t>(lowerLength + 1),
               keys.end());
  InsertBlock(block + 1, std::move(upper));
  Block& lower = blocks_[block];
  lower.erase(lower.begin() + static_cast<std::ptrdiff_t>(lowerLength), lower.end());
  blockLasts_[block] = lower.back().key;
}

}  // namespace lexomat
