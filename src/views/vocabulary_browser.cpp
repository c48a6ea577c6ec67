// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/vocabulary_browser.h"

#include <optional>
#include <utility>

#include "screen/drawing.h"
#include "screen/list_window.h"
#include "screen/waits.h"
#include "views/entry_card.h"
#include "views/numbered_meanings.h"
#include "vocab/comparison_key.h"

namespace lexomat {
namespace {

// The second column of words shares its left side with the first: ╦ above, ╩ below.
constexpr FrameStyle kSecondColumn{Joint::LevelRunsOn, Joint::Closed, Joint::Closed,
                                   Joint::LevelRunsOn};

// The entry at place `to` of the list, found from `entry` at place `at`: the first
// entry at once, any other by walking from there.
VocabularyEntry* EntryAt(const VocabularyCursor& list, VocabularyEntry* entry, size_t at,
                         size_t to) {
  if (to == 0) return list.first;
  for (; at < to; ++at) entry = entry->next;
  for (; at > to; --at) PreviousEntry(list, entry);
  return entry;
}

size_t CountEntries(const VocabularyCursor& list) {
  size_t count = 0;
  for (const VocabularyEntry* e = list.first; e != nullptr; e = e->next) ++count;
  return count;
}

// One column of words from entry on; returns the first entry left over.
VocabularyEntry* WriteWordColumn(Pc& pc, int column, int top, int middle, VocabularyEntry* entry,
                                 const VocabularyEntry* current) {
  for (int row = top + 1; entry != nullptr && row < middle; ++row, entry = entry->next) {
    SetColour(pc, entry == current ? LightRed : Cyan);
    WriteAt(pc, column, row, entry->word);
  }
  return entry;
}

void ShowWordList(Pc& pc, int top, int middle, VocabularyEntry* pageTop,
                  const VocabularyEntry* current) {
  if (pageTop == nullptr) return;
  ClearArea(pc, 2, top, 79, middle);
  DrawFrame(pc, 3, top, 40, middle, kPlainFrame);
  VocabularyEntry* rest = WriteWordColumn(pc, 5, top, middle, pageTop, current);
  if (rest == nullptr) return;
  DrawFrame(pc, 40, top, 78, middle, kSecondColumn);
  WriteWordColumn(pc, 42, top, middle, rest, current);
}

bool IsLetter(uint8_t key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

bool IsBrowserScan(uint8_t scan) {
  switch (scan) {
    case Scan::Left:
    case Scan::Right:
    case Scan::Down:
    case Scan::Up:
    case Scan::PgDn:
    case Scan::PgUp:
    case Scan::Home:
    case Scan::End:
      return true;
    default:
      return false;
  }
}

// Codes are read and thrown away until one the browser knows arrives: the extended-key
// prefix, Enter, Esc or a letter; after the prefix, until one of its scan codes. So a
// plain H after an unknown extended key counts as Up.
KeyStroke ReadBrowserKey(Pc& pc) {
  FlushKeyboard(pc);
  uint8_t code;
  do {
    code = pc.keyboard.ReadKey();
  } while (code != 0 && code != KeyCode::Enter && code != KeyCode::Esc && !IsLetter(code));
  if (code != 0) return KeyStroke{false, code};
  uint8_t scan;
  do {
    scan = pc.keyboard.ReadKey();
  } while (!IsBrowserScan(scan));
  return KeyStroke{true, scan};
}

// The first entry whose word begins with the letter or a later character (the last
// entry when there is none), with its place in the list.
std::pair<VocabularyEntry*, size_t> FirstEntryFrom(const VocabularyCursor& list, uint8_t letter,
                                                   const CodePage& page) {
  const Text capital = ComparisonKey(Text(1, static_cast<char>(letter)), page);
  VocabularyEntry* entry = list.first;
  size_t index = 0;
  while (entry->next != nullptr && ComparisonKey(entry->word.substr(0, 1), page) < capital) {
    entry = entry->next;
    ++index;
  }
  return {entry, index};
}

}  // namespace

void BrowseVocabulary(Pc& pc, RunState& run, VocabularyCursor& cursor, int top, int middle,
                      int bottom) {
  if (IsEmpty(cursor)) {
    ShowMessageAndWait(pc, "Keine Vokabeln im Speicher !!");
    run.inputCancelled = true;
    return;
  }
  ListWindow window(CountEntries(cursor), static_cast<size_t>(middle - top - 1) * 2);
  VocabularyEntry* pageTop = cursor.first;
  cursor.current = cursor.first;
  int firstMeaning = 1;
  // The current entry's meanings by number, taken when the card first moves along them.
  std::optional<NumberedMeanings> meanings;

  KeyStroke key;
  do {
    ShowWordList(pc, top, middle, pageTop, cursor.current);
    const Meaning* const from = meanings ? meanings->At(firstMeaning) : cursor.current->meanings;
    const bool allShown = ShowEntryFrom(pc, middle + 1, bottom, firstMeaning, from, cursor);
    key = ReadBrowserKey(pc);
    if (key.IsScan(Scan::Left) || key.IsScan(Scan::Right)) {
      if (!meanings) meanings.emplace(cursor.current->meanings);
      if (key.code == Scan::Left && firstMeaning > 1) --firstMeaning;
      if (key.code == Scan::Right && !allShown) ++firstMeaning;
    } else {
      firstMeaning = 1;
      meanings.reset();
      const size_t oldCurrent = window.Current();
      if (key.extended) {
        window.Move(key.code);
        cursor.current = EntryAt(cursor, cursor.current, oldCurrent, window.Current());
      } else if (IsLetter(key.code)) {
        auto [entry, index] = FirstEntryFrom(cursor, key.code, pc.codePage);
        window.JumpTo(index);
        cursor.current = entry;
      }
      // The window always holds the chosen entry: its top lies a few entries back.
      pageTop = EntryAt(cursor, cursor.current, window.Current(), window.Top());
    }
  } while (!key.Is(KeyCode::Enter) && !key.Is(KeyCode::Esc));
  run.inputCancelled = key.Is(KeyCode::Esc);
}

void BrowseVocabulary(Pc& pc, RunState& run, VocabularyList& list, int top, int middle,
                      int bottom) {
  VocabularyCursor cursor = list;
  BrowseVocabulary(pc, run, cursor, top, middle, bottom);
  list.current = cursor.current;
}

}  // namespace lexomat
