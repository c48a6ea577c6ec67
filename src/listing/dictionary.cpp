#include "listing/dictionary.h"

#include <algorithm>
#include <array>
#include <new>

#include "edit/vocabulary_browser.h"
#include "screen/primitives.h"
#include "vocab/free_memory.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

constexpr int kTop = 4, kMiddle = 11, kBottom = 22;

void DrawDictionaryScreen(Pc& pc, const Text& title) {
  ClearScreen(pc);
  ScreenHeader(pc, title);
  DrawFooter(pc);
}

// One slot for each initial "A" to "Y", holding an entry of the inverted list that
// begins with that letter, or null. It only tells InsertWord where to begin.
using LetterIndex = std::array<VocabularyEntry*, 25>;

// The first character in upper case; only "a" to "z" change. The empty text has
// none and counts as coming before "A".
unsigned char Initial(const Text& text) {
  if (text.empty()) return 0;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The search for a text with this initial begins at the nearest filled slot of a
// lower letter, from "Y" downwards; without one it begins where the last ended.
void ChooseStart(const LetterIndex& index, VocabularyList& inverted, unsigned char initial) {
  for (int letter = std::min(initial - 1, int('Y')); letter >= 'A'; --letter) {
    if (index[letter - 'A'] != nullptr) {
      inverted.current = index[letter - 'A'];
      return;
    }
  }
}

// A slot follows its letter's entries only when the new one lands directly behind it.
void UpdateSlot(LetterIndex& index, const VocabularyList& inverted, unsigned char initial) {
  if (initial < 'A' || initial > 'Y') return;
  VocabularyEntry*& slot = index[initial - 'A'];
  if (slot == nullptr || slot->next == inverted.current) slot = inverted.current;
}

// The German-to-foreign list of its own, released however the view ends.
struct InvertedList {
  explicit InvertedList(AccountedHeap& heap) : heap(heap) {}
  ~InvertedList() { ClearList(heap, list); }
  InvertedList(const InvertedList&) = delete;
  InvertedList& operator=(const InvertedList&) = delete;

  AccountedHeap& heap;
  VocabularyList list;
};

// Adds every meaning of every vocabulary entry, with the entry's word as its meaning.
// False when the memory reserve ran out first. The inverted list's entries are
// counted apart, so the vocabulary's entry count is never touched.
bool BuildInvertedList(Pc& pc, const VocabularyList& vocabulary, VocabularyList& inverted) {
  LetterIndex index{};
  int32_t invertedCount = 0;
  try {
    for (const VocabularyEntry* e = vocabulary.first; e != nullptr; e = e->next) {
      if (!HasFreeMemory(pc.heap, MemoryReserve)) return false;
      for (const Meaning* m = e->meanings; m != nullptr; m = m->next) {
        const unsigned char initial = Initial(m->text);
        ChooseStart(index, inverted, initial);
        InsertWord(pc.heap, inverted, invertedCount, m->text);
        UpdateSlot(index, inverted, initial);
        AddMeaning(pc.heap, inverted, e->word);
      }
    }
  } catch (const std::bad_alloc&) {
    // One word with very many meanings can take more than the reserve.
    return false;
  }
  return true;
}

}  // namespace

void ShowForeignGermanDictionary(Pc& pc, RunState& run) {
  DrawDictionaryScreen(pc, Cp437("Wörterbuch ") + run.settings.LanguageName + "-Deutsch");
  VocabularyList view = run.list;
  BrowseVocabulary(pc, run, view, kTop, kMiddle, kBottom);
}

void ShowGermanForeignDictionary(Pc& pc, RunState& run) {
  DrawDictionaryScreen(pc, Cp437("Wörterbuch Deutsch-") + run.settings.LanguageName);
  DrawFrame(pc, 20, 10, 60, 12, 0);
  SetColour(pc, LightMagenta);
  WriteAt(pc, 28, 11, Cp437("Wörterbuch wird erstellt"));

  InvertedList inverted(pc.heap);
  if (!BuildInvertedList(pc, run.list, inverted.list)) {
    ShowMessage(pc, Cp437("Zu wenig Speicherplatz ! Auflisten der Vokabeln nicht möglich!"));
    ClearList(pc.heap, inverted.list);
    pc.timer.Delay(3000);
    return;
  }
  ClearArea(pc, 20, 10, 60, 12);
  BrowseVocabulary(pc, run, inverted.list, kTop, kMiddle, kBottom);
}

}  // namespace lexomat
