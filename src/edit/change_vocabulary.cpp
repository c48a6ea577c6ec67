// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/change_vocabulary.h"

#include <algorithm>
#include <new>
#include <utility>

#include "screen/drawing.h"
#include "screen/line_editor.h"
#include "screen/waits.h"
#include "views/entry_card.h"
#include "views/numbered_meanings.h"
#include "views/vocabulary_browser.h"
#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

constexpr int kCardTop = 14;
constexpr int kCardBottom = 22;
constexpr int kMeaningsPerColumn = 5;

struct Place {
  int column;
  int row;
};

// Where meaning number k stands on a card that starts at meaning firstMeaning.
Place MeaningPlace(int k, int firstMeaning) {
  const int offset = k - firstMeaning;
  return {4 + 39 * (offset / kMeaningsPerColumn), kCardTop + 3 + offset % kMeaningsPerColumn};
}

bool SameKey(const Text& a, const Text& b, const CodePage& page) {
  return ComparisonKey(a, page) == ComparisonKey(b, page);
}

// Moves the current entry to the place of a new word: the entry with that key (new,
// or one that is there already and gives up its own meanings and fields) receives the
// meanings and fields of the current one, which then goes. Only the new entry's node is
// taken from the heap, before anything changes, so a full heap leaves all as it was.
void MoveEntry(Pc& pc, RunState& run, const Text& word) {
  VocabularyList& list = run.list;
  VocabularyEntry* const old = list.current;
  InsertWord(pc.heap, list, run.entryCount, word);
  VocabularyEntry* const moved = list.current;
  --run.entryCount;  // the old entry goes below

  ClearMeanings(pc.heap, moved->meanings);
  moved->meanings = std::exchange(old->meanings, nullptr);
  ClearExtraFields(pc.heap, *moved);
  moved->extraFields = std::exchange(old->extraFields, nullptr);

  list.current = old;
  RemoveEntry(pc.heap, list);
  list.current = moved;
}

// Returns false when the pass ends here: the word was deleted or the edit cancelled.
bool EditWord(Pc& pc, RunState& run) {
  VocabularyList& list = run.list;
  ShowPrompt(pc, Magenta, ProgramText(pc.codePage, "Ändern Sie die Vokabel: "));
  const Text word =
      EditLine(pc, run.inputCancelled, kTextFieldLength, kTextFieldLength, list.current->word);
  if (run.inputCancelled) return false;
  if (word.empty()) {
    ShowPrompt(pc, LightRed,
               ProgramText(pc.codePage, "Wollen Sie die Vokabel wirklich löschen ? (J/N)"));
    if (AskYesNo(pc)) {
      RemoveEntry(pc.heap, list);
      --run.entryCount;
      // An empty vocabulary is no longer the file it was read from.
      if (IsEmpty(list)) run.currentFileName.clear();
    }
    return false;
  }
  if (!SameKey(word, list.current->word, pc.codePage)) MoveEntry(pc, run, word);
  return true;
}

// An empty field 1, also after Esc, takes the entry's extra fields away.
void EditExtraFields(Pc& pc, RunState& run) {
  const std::array<Text, 3> fields = AskExtraFields(pc, run, run.list);
  if (fields[0].empty()) {
    ClearExtraFields(pc.heap, *run.list.current);
  } else {
    SetExtraFields(pc.heap, *run.list.current, fields[0], fields[1], fields[2]);
  }
}

// The meaning choice on the card: which meaning is marked and where the card starts.
// The entry's meanings are numbered once, so that stepping through them and redrawing
// the card take no walk from the first meaning.
struct Choice {
  explicit Choice(Meaning* first) : meanings(first) {}

  NumberedMeanings meanings;
  int selected = 1;
  int firstMeaning = 1;
  bool allShown = false;
};

void ShowCard(Pc& pc, RunState& run, Choice& choice) {
  choice.allShown = ShowEntryFrom(pc, kCardTop, kCardBottom, choice.firstMeaning,
                                  choice.meanings.At(choice.firstMeaning), run.list);
}

void WriteSelected(Pc& pc, const RunState& run, const Choice& choice, Colour colour) {
  const Place place = MeaningPlace(choice.selected, choice.firstMeaning);
  SetColour(pc, colour);
  WriteAt(pc, place.column, place.row, run.list.meaningCursor->text);
}

// Up, Down, Enter or Esc; every other key is passed over.
uint8_t ReadChoiceKey(Pc& pc) {
  for (;;) {
    const KeyStroke key = ReadKeyStroke(pc.keyboard);
    if (key.Is(KeyCode::Enter) || key.Is(KeyCode::Esc)) return key.code;
    if (key.IsScan(Scan::Up) || key.IsScan(Scan::Down)) return key.code;
  }
}

// Scrolls the card one meaning at a time until the selected meaning stands on a place
// that "... ..." does not cover.
void KeepSelectionVisible(Pc& pc, RunState& run, Choice& c) {
  if (c.selected < c.firstMeaning) {
    --c.firstMeaning;
    ShowCard(pc, run, c);
  }
  if (c.selected == c.firstMeaning && c.firstMeaning > 1) {
    --c.firstMeaning;
    ShowCard(pc, run, c);
  }
  if (c.selected > c.firstMeaning + 10) {
    ++c.firstMeaning;
    ShowCard(pc, run, c);
  }
  if (c.selected > c.firstMeaning + 8 && !c.allShown) {
    ++c.firstMeaning;
    ShowCard(pc, run, c);
  }
}

// meaningCursor goes to the selected meaning; a selection beyond the last meaning
// falls back to it.
void FindSelected(VocabularyList& list, Choice& c) {
  c.selected = std::min(c.selected, c.meanings.Count());
  list.meaningCursor = c.meanings.At(c.selected);
}

// Returns false when the user leaves the choice with Esc.
bool ChooseMeaning(Pc& pc, RunState& run, Choice& choice) {
  ShowPrompt(
      pc, Magenta,
      ProgramText(pc.codePage,
                  "Suchen Sie die Bedeutung aus, die Sie ändern möchten.  -  <ESC> = Abbruch"));
  uint8_t key;
  do {
    run.inputCancelled = false;
    WriteSelected(pc, run, choice, LightRed);
    key = ReadChoiceKey(pc);
    WriteSelected(pc, run, choice, Yellow);
    if (key == Scan::Up && choice.selected > 1) --choice.selected;
    if (key == Scan::Down) ++choice.selected;
    KeepSelectionVisible(pc, run, choice);
    FindSelected(run.list, choice);
  } while (key != KeyCode::Enter && key != KeyCode::Esc);
  return key == KeyCode::Enter;
}

// An entry without meanings is offered an empty meaning to fill in; an empty text
// then leaves it as it is.
void EditMeaning(Pc& pc, RunState& run, const Choice& choice) {
  VocabularyList& list = run.list;
  const Text old = list.meaningCursor != nullptr ? list.meaningCursor->text : Text();
  const Place place = MeaningPlace(choice.selected, choice.firstMeaning);
  ShowPrompt(pc, Magenta,
             ProgramText(pc.codePage, "Ändern Sie die Bedeutung.    -    <ESC> = Abbruch"));
  pc.screen.MoveCursor(place.column, place.row);
  const Text meaning = EditLine(pc, run.inputCancelled, kTextFieldLength, kTextFieldLength, old);
  if (run.inputCancelled || SameKey(meaning, old, pc.codePage)) return;
  if (meaning.empty() && choice.meanings.Count() == 1) {
    ShowPrompt(pc, LightRed,
               ProgramText(pc.codePage, "Sie können nicht alle Bedeutungen einer Vokabel löschen"));
    pc.timer.Delay(3000);
    return;
  }
  // The new meaning is taken first, so that a full heap leaves the old one in place.
  if (!meaning.empty()) AddMeaning(pc.heap, list, meaning);
  RemoveMeaning(pc.heap, list.current->meanings, old, pc.codePage);
}

// One pass; false when the user leaves the browser with Esc.
bool ChangePass(Pc& pc, RunState& run) {
  DrawEditScreen(pc, ProgramText(pc.codePage, "Vokabeln Ändern"));
  ShowPrompt(
      pc, Magenta,
      ProgramText(pc.codePage,
                  "Suchen Sie die Vokabel aus, die Sie ändern möchten.   -   <ESC> = Abbruch"));
  run.inputCancelled = false;
  BrowseVocabulary(pc, run, run.list, 7, 13, 22);
  if (run.inputCancelled) return false;

  if (EditWord(pc, run)) {
    if (run.settings.ExtendedQuery) EditExtraFields(pc, run);
    ClearArea(pc, 3, 5, 79, 5);
    Choice choice(run.list.current->meanings);
    ShowCard(pc, run, choice);
    run.list.meaningCursor = run.list.current->meanings;
    // With one meaning (or none) there is nothing to choose.
    const bool several = choice.meanings.Count() > 1;
    if (!several || ChooseMeaning(pc, run, choice)) EditMeaning(pc, run, choice);
  }
  run.inputCancelled = false;
  return true;
}

// The store changes nothing when the heap cannot hold a node: such a change is
// refused, and the browser comes back.
bool ChangePassWithinMemory(Pc& pc, RunState& run) {
  try {
    return ChangePass(pc, run);
  } catch (const std::bad_alloc&) {
    ShowMessageAndWait(
        pc, ProgramText(pc.codePage,
                        "Achtung ! Speicherplatz reicht nicht ! Änderung wird abgebrochen !"));
    return true;
  }
}

}  // namespace

void ChangeVocabulary(Pc& pc, RunState& run) {
  if (IsEmpty(run.list)) {
    ShowMessageAndWait(pc, "Achtung! Keine Vokabeln im Speicher");
  } else {
    while (ChangePassWithinMemory(pc, run) && !IsEmpty(run.list)) {
    }
  }
  run.inputCancelled = false;
}

}  // namespace lexomat
