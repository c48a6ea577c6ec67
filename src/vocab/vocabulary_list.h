// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string_view>

#include "pc/accounted_heap.h"
#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {

// Every stored text (word, meaning, extra field) holds at most this many characters;
// each operation cuts a longer text before it compares or stores anything.
constexpr size_t MaxTextLength = 35;
// The input field for such a text: a word, a meaning, an extra field, an answer.
constexpr int kTextFieldLength = static_cast<int>(MaxTextLength);

// One German meaning; the meanings of an entry run in ascending key order.
struct Meaning {
  Meaning* next = nullptr;
  Text text;
};

// The three extra texts of an entry as one block: field 1, 2 and 3 one after the
// other, each a length byte followed by its characters.
struct ExtraFields {
  Text block;
};

// One foreign word, kept as first entered. The entry owns its meanings and block.
struct VocabularyEntry {
  VocabularyEntry* next = nullptr;
  Meaning* meanings = nullptr;
  ExtraFields* extraFields = nullptr;
  Text word;
};

// The keys of a list's entries in order, each with the last entry of that key, so
// that finding a word's place takes no walk along the list. It lives in the host's
// memory, not on the PC's heap, so the free-memory figures are those of the nodes
// alone. The insertions make it, every operation that links or unlinks an entry
// keeps it, and it goes when the list is emptied.
class KeyIndex;

// A position over the entries of a list that it does not own: where a view or a
// practice run stands, moved without disturbing the list's own current entry. It is
// taken from a list (a list converts to one) and stays valid while that list is not
// changed: no entry linked in or removed, the list not emptied. Moving the list
// elsewhere leaves it valid, for the entries stay where they are. current is null
// exactly when first is.
struct VocabularyCursor {
  VocabularyEntry* first = nullptr;
  VocabularyEntry* current = nullptr;
  const KeyIndex* keys = nullptr;  // the list's index when it had one, for walking back
};

// The list: it owns its entries with their meanings and blocks, and its key index,
// all taken from the heap it was made for, and gives them back when it goes. Its
// order and the equality of its words and meanings are those of the comparison key
// in the code page it was made for, which outlives it. It can be moved, not copied:
// a moved-from list is empty. current is null exactly when the list is empty. The
// operations below take the heap as well; it is always the list's own.
class VocabularyList {
 public:
  explicit VocabularyList(AccountedHeap& heap, const CodePage& page = CodePage::Pc437()) noexcept;
  VocabularyList(VocabularyList&& other) noexcept;
  // Releases what this list held, then takes other's entries.
  VocabularyList& operator=(VocabularyList&& other) noexcept;
  VocabularyList(const VocabularyList&) = delete;
  VocabularyList& operator=(const VocabularyList&) = delete;
  ~VocabularyList();

  AccountedHeap& Heap() const noexcept { return *heap_; }
  // The code page whose letters the keys fold.
  const CodePage& Page() const noexcept { return *page_; }
  VocabularyEntry* First() const noexcept { return first_; }
  // A cursor standing where the list stands; implicit, so that whatever reads a list
  // through a cursor takes the list itself as well.
  operator VocabularyCursor() const noexcept { return {first_, current, keys_}; }

  // Removes and releases every entry, one after the other, so that a list of any
  // length goes without deep recursion, and the key index. The caller adjusts the
  // entry count.
  void Clear() noexcept;

  VocabularyEntry* current = nullptr;
  Meaning* meaningCursor = nullptr;  // scratch: valid only within one operation

 private:
  friend class ListLinks;  // the operations' access to the links and the index

  AccountedHeap* heap_;
  const CodePage* page_;
  VocabularyEntry* first_ = nullptr;
  KeyIndex* keys_ = nullptr;
};

bool IsEmpty(const VocabularyList& list);
bool IsEmpty(const VocabularyCursor& cursor);

// Makes the entry with the key of word current, creating it in key order when there
// is none. entryCount is set to 1 when the list was empty and rises by 1 whenever an
// entry is created; a word whose key is present changes neither the count nor the
// stored word. Where the search starts (the current entry, or the first when the
// word sorts before the current one) decides only between two entries of one key,
// as InsertWordAhead leaves them: starting on the one in front hands on to the other.
void InsertWord(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount, const Text& word);

// Creates an entry with word in key order, in front of any entry of the same key, and
// makes it current; entryCount as with InsertWord. The list then may hold two entries
// of one key: this is for an entry of the system's own that a command puts in for a
// while, keeps apart from the user's words by its reference and removes again.
void InsertWordAhead(AccountedHeap& heap, VocabularyList& list, int32_t& entryCount,
                     const Text& word);

// Replaces entry by the entry before it in the list that cursor stands on; leaves it
// alone when it is first.
void PreviousEntry(const VocabularyCursor& cursor, VocabularyEntry*& entry);

// Removes and releases the current entry with its meanings and block. The successor
// becomes current when the first entry goes, the predecessor otherwise. The caller
// adjusts the entry count.
void RemoveEntry(AccountedHeap& heap, VocabularyList& list);

// The text as the store keeps it: its first MaxTextLength characters.
std::string_view StoredText(std::string_view text);

}  // namespace lexomat
