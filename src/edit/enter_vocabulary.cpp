// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/enter_vocabulary.h"

#include "screen/drawing.h"
#include "screen/line_editor.h"
#include "screen/waits.h"
#include "views/entry_card.h"
#include "vocab/extra_fields.h"
#include "vocab/free_memory.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

constexpr int kCardTop = 7;
constexpr int kCardBottom = 21;

Text AskText(Pc& pc, RunState& run, const Text& prompt) {
  ShowPrompt(pc, Magenta, prompt);
  return EditLine(pc, run.inputCancelled, kTextFieldLength, kTextFieldLength, Text());
}

void ShowCard(Pc& pc, RunState& run) { ShowEntry(pc, run, kCardTop, kCardBottom, 1, run.list); }

// Field 1 empty keeps whatever extra fields the entry had.
void EnterExtraFields(Pc& pc, RunState& run) {
  const std::array<Text, 3> fields = AskExtraFields(pc, run, run.list);
  if (fields[0].empty()) return;
  SetExtraFields(pc.heap, *run.list.current, fields[0], fields[1], fields[2]);
  ShowCard(pc, run);
}

// A new word is not left without a meaning: an empty input is asked again as long as
// the entry has none. Once it has one, an empty input (or Esc) ends the word.
void EnterMeanings(Pc& pc, RunState& run) {
  do {
    Text meaning;
    do {
      meaning = AskText(pc, run, ProgramText(pc.codePage, "Geben Sie eine Bedeutung ein : "));
    } while (meaning.empty() && run.list.current->meanings == nullptr);
    if (meaning.empty()) return;
    AddMeaning(pc.heap, run.list, meaning);
    ShowCard(pc, run);
  } while (HasFreeMemory(pc.heap, MemoryReserve));
}

}  // namespace

void EnterVocabulary(Pc& pc, RunState& run) {
  DrawEditScreen(pc, "Vokabeleingabe");
  while (HasFreeMemory(pc.heap, MemoryReserve)) {
    const Text word = AskText(pc, run, ProgramText(pc.codePage, "Geben Sie eine Vokabel ein: "));
    if (word.empty()) break;
    InsertWord(pc.heap, run.list, run.entryCount, word);
    ShowCard(pc, run);
    if (run.settings.ExtendedQuery) EnterExtraFields(pc, run);
    EnterMeanings(pc, run);
    ClearArea(pc, 2, kCardTop, 79, kCardBottom);
  }
  if (!HasFreeMemory(pc.heap, MemoryReserve)) {
    ShowMessageAndWait(
        pc, ProgramText(pc.codePage,
                        "Achtung ! Speicherplatz wird knapp ! Vokabeleingabe wird abgebrochen !"));
  }
}

}  // namespace lexomat
