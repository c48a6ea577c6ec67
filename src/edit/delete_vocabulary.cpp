// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/delete_vocabulary.h"

#include <new>

#include "screen/drawing.h"
#include "screen/waits.h"
#include "views/entry_card.h"
#include "views/vocabulary_browser.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

// Removes the entry, whichever is current, from the main vocabulary.
void RemoveEntryOf(Pc& pc, RunState& run, VocabularyEntry* entry) {
  run.list.current = entry;
  RemoveEntry(pc.heap, run.list);
  --run.entryCount;
}

// Puts in the entry that stands for deleting everything, for the time of the choice.
// It is known by its reference, never by its word: a word "*****" that the user typed
// stays the user's, and this entry goes in front of it. Returns null when the heap
// cannot hold it; one word can then still be deleted.
VocabularyEntry* AddDeleteAllEntry(Pc& pc, RunState& run) {
  try {
    InsertWordAhead(pc.heap, run.list, run.entryCount, "*****");
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  VocabularyEntry* const entry = run.list.current;
  try {
    AddMeaning(pc.heap, run.list, ProgramText(pc.codePage, "Alle Vokabeln löschen"));
  } catch (const std::bad_alloc&) {
    RemoveEntryOf(pc, run, entry);
    return nullptr;
  }
  return entry;
}

}  // namespace

void DeleteVocabulary(Pc& pc, RunState& run) {
  if (IsEmpty(run.list)) {
    ShowMessageAndWait(pc, "Keine Vokabeln im Speicher !!");
    return;
  }
  VocabularyEntry* deleteAll = AddDeleteAllEntry(pc, run);
  DrawEditScreen(pc, ProgramText(pc.codePage, "Vokabel löschen"));
  ShowPrompt(pc, Magenta, ProgramText(pc.codePage, "Suchen Sie die zu löschende Vokabel aus :"));
  BrowseVocabulary(pc, run, run.list, 7, 13, 22);

  if (!run.inputCancelled) {
    if (run.list.current == deleteAll) {
      ShowPrompt(pc, LightRed,
                 ProgramText(pc.codePage, "Wollen Sie wirklich alle Vokabeln löschen ? (J/N)"));
      if (AskYesNo(pc)) {
        run.list.Clear();
        run.entryCount = 0;
        deleteAll = nullptr;
      }
    } else {
      ShowPrompt(pc, LightRed,
                 ProgramText(pc.codePage, "Wollen Sie diese Vokabel wirklich löschen ? (J/N)"));
      if (AskYesNo(pc)) {
        RemoveEntry(pc.heap, run.list);
        --run.entryCount;
      }
    }
  }
  if (deleteAll != nullptr) RemoveEntryOf(pc, run, deleteAll);
  if (IsEmpty(run.list)) run.currentFileName.clear();
}

}  // namespace lexomat
