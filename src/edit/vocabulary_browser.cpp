#include "edit/vocabulary_browser.h"

#include <optional>

#include "edit/entry_card.h"
#include "edit/numbered_meanings.h"
#include "screen/primitives.h"
#include "vocab/comparison_key.h"

namespace lexomat {
namespace {

// The part of the list the window shows: n entries from top to bottom, or all of them
// when the list is shorter.
struct Page {
  VocabularyEntry* top = nullptr;
  VocabularyEntry* bottom = nullptr;
  int size = 0;  // n
};

VocabularyEntry* Advance(VocabularyEntry* entry, int steps) {
  for (; steps > 0 && entry->next != nullptr; --steps) entry = entry->next;
  return entry;
}

void MovePageForward(Page& page) {
  page.top = page.top->next;
  page.bottom = page.bottom->next;
}

void MovePageBack(const VocabularyList& list, Page& page) {
  PreviousEntry(list, page.top);
  PreviousEntry(list, page.bottom);
}

void StartPageAt(Page& page, VocabularyEntry* entry) {
  page.top = entry;
  page.bottom = Advance(entry, page.size - 1);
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
  DrawFrame(pc, 3, top, 40, middle, 0);
  VocabularyEntry* rest = WriteWordColumn(pc, 5, top, middle, pageTop, current);
  if (rest == nullptr) return;
  DrawFrame(pc, 40, top, 78, middle, 130);  // shares its left side with the first box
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

struct BrowserKey {
  uint8_t code;  // 0 for an extended key
  uint8_t scan;
};

// Codes are read and thrown away until one the browser knows arrives: the extended-key
// prefix, Enter, Esc or a letter; after the prefix, until one of its scan codes. So a
// plain H after an unknown extended key counts as Up.
BrowserKey ReadBrowserKey(Pc& pc) {
  FlushKeyboard(pc);
  uint8_t code;
  do {
    code = pc.keyboard.ReadKey();
  } while (code != 0 && code != KeyCode::Enter && code != KeyCode::Esc && !IsLetter(code));
  if (code != 0) return {code, 0};
  uint8_t scan;
  do {
    scan = pc.keyboard.ReadKey();
  } while (!IsBrowserScan(scan));
  return {0, scan};
}

// The moves of the cursor and page keys; the page always holds current.
void MoveOnScan(const VocabularyList& list, Page& page, VocabularyEntry*& current,
                uint8_t scan) {
  switch (scan) {
    case Scan::Down:
      if (current->next == nullptr) break;
      current = current->next;
      if (current == page.bottom->next) MovePageForward(page);
      break;
    case Scan::Up:
      if (current == list.first) break;
      if (current == page.top) MovePageBack(list, page);
      PreviousEntry(list, current);
      break;
    case Scan::PgDn:
      if (current == page.bottom) {
        for (int i = 1; i < page.size && page.bottom->next != nullptr; ++i) MovePageForward(page);
      }
      current = page.bottom;
      break;
    case Scan::PgUp:
      if (current == page.top) {
        for (int i = 1; i < page.size && page.top != list.first; ++i) PreviousEntry(list, page.top);
      }
      StartPageAt(page, page.top);
      current = page.top;
      break;
    case Scan::Home:
      StartPageAt(page, list.first);
      current = page.top;
      break;
    case Scan::End:
      while (page.bottom->next != nullptr) MovePageForward(page);
      current = page.bottom;
      break;
    default:
      break;
  }
}

// The first entry whose word begins with the letter or a later character (the last
// entry when there is none) heads the page, which is then filled: forward while the
// list goes on, backward when it ends.
void JumpToLetter(const VocabularyList& list, Page& page, VocabularyEntry*& current,
                  uint8_t letter) {
  const Text capital = ComparisonKey(Text(1, static_cast<char>(letter)));
  VocabularyEntry* entry = list.first;
  while (entry->next != nullptr && ComparisonKey(entry->word.substr(0, 1)) < capital) {
    entry = entry->next;
  }
  current = page.top = page.bottom = entry;
  for (int i = 1; i < page.size; ++i) {
    if (page.bottom->next != nullptr) {
      page.bottom = page.bottom->next;
    } else if (page.top != list.first) {
      PreviousEntry(list, page.top);
    }
  }
}

}  // namespace

void BrowseVocabulary(Pc& pc, RunState& run, VocabularyList& list, int top, int middle,
                      int bottom) {
  if (IsEmpty(list)) {
    ShowMessageAndWait(pc, "Keine Vokabeln im Speicher !!");
    run.inputCancelled = true;
    return;
  }
  Page page;
  page.size = (middle - top - 1) * 2;
  StartPageAt(page, list.first);
  list.current = list.first;
  int firstMeaning = 1;
  // The current entry's meanings by number, taken when the card first moves along them.
  std::optional<NumberedMeanings> meanings;

  BrowserKey key;
  do {
    ShowWordList(pc, top, middle, page.top, list.current);
    const Meaning* const from = meanings ? meanings->At(firstMeaning) : list.current->meanings;
    const bool allShown = ShowEntryFrom(pc, middle + 1, bottom, firstMeaning, from, list);
    key = ReadBrowserKey(pc);
    if (key.code == 0 && (key.scan == Scan::Left || key.scan == Scan::Right)) {
      if (!meanings) meanings.emplace(list.current->meanings);
      if (key.scan == Scan::Left && firstMeaning > 1) --firstMeaning;
      if (key.scan == Scan::Right && !allShown) ++firstMeaning;
    } else {
      firstMeaning = 1;
      meanings.reset();
      if (key.code == 0) MoveOnScan(list, page, list.current, key.scan);
      if (IsLetter(key.code)) JumpToLetter(list, page, list.current, key.code);
    }
  } while (key.code != KeyCode::Enter && key.code != KeyCode::Esc);
  run.inputCancelled = key.code == KeyCode::Esc;
}

}  // namespace lexomat
