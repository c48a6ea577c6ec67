// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/dictionary.h"

#include "listing/inverted_list.h"
#include "screen/drawing.h"
#include "screen/waits.h"
#include "views/vocabulary_browser.h"

namespace lexomat {
namespace {

// Shows the vocabulary in the same browser in either direction. Foreign-German browses the stored
// list itself; German-foreign first builds an inverted list, with a notice on screen, and browses
// that. The browser gets a cursor copied from the list, so the list's own current entry is not the
// one it moves.
constexpr int kTop = 4, kMiddle = 11, kBottom = 22;

void DrawDictionaryScreen(Pc& pc, const Text& title) { StartScreen(pc, title); }

}  // namespace

void ShowForeignGermanDictionary(Pc& pc, RunState& run) {
  DrawDictionaryScreen(
      pc, ProgramText(pc.codePage, "Wörterbuch ") + run.settings.LanguageName + "-Deutsch");
  VocabularyCursor view = run.list;
  BrowseVocabulary(pc, run, view, kTop, kMiddle, kBottom);
}

void ShowGermanForeignDictionary(Pc& pc, RunState& run) {
  DrawDictionaryScreen(pc,
                       ProgramText(pc.codePage, "Wörterbuch Deutsch-") + run.settings.LanguageName);
  DrawFrame(pc, 20, 10, 60, 12, kPlainFrame);
  SetColour(pc, LightMagenta);
  WriteAt(pc, 28, 11, ProgramText(pc.codePage, "Wörterbuch wird erstellt"));
  // The build draws nothing itself, so the notice must be shown before it starts.
  ShowScreenNow(pc);

  // The German-to-foreign list of its own, released however the view ends.
  VocabularyList inverted(pc.heap, pc.codePage);
  // On failure the list may be partly filled; it is dropped rather than shown with meanings
  // missing.
  if (!BuildInvertedList(pc, run.list, inverted)) {
    ShowMessageAndWait(
        pc,
        ProgramText(pc.codePage, "Zu wenig Speicherplatz ! Auflisten der Vokabeln nicht möglich!"));
    return;
  }
  ClearArea(pc, 20, 10, 60, 12);
  VocabularyCursor view = inverted;
  BrowseVocabulary(pc, run, view, kTop, kMiddle, kBottom);
}

}  // namespace lexomat
