// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_loop.h"

#include "app/help_viewer.h"
#include "app/main_menu.h"
#include "app/settings_screen.h"
#include "edit/change_vocabulary.h"
#include "edit/delete_vocabulary.h"
#include "edit/enter_vocabulary.h"
#include "files/file_commands.h"
#include "listing/dictionary.h"
#include "listing/print_vocabulary.h"
#include "practice/practice_run.h"
#include "screen/drawing.h"
#include "screen/formatting.h"
#include "screen/waits.h"

namespace lexomat {
namespace {

// Rewrites the time and the date until a key is waiting. Between two seconds the
// loop rests in the keyboard's idle wait, so the processor is not kept busy.
void RunClock(Pc& pc) {
  SetColour(pc, Magenta);
  for (;;) {
    WriteAt(pc, 69, 3, TimeText(pc));
    WriteAt(pc, 69, 5, DateText(pc));
    if (pc.keyboard.KeyPressed()) return;
    pc.keyboard.IdleWait();
  }
}

// Shift+F1 and Shift+F5 give the help and the change of words too: the Linux
// console's keymap sends nothing of its own for Ctrl+F1 and Ctrl+F5.
bool IsCommandScan(uint8_t scan) {
  return (scan >= Scan::F1 && scan <= Scan::F10) || scan == Scan::CtrlF1 || scan == Scan::CtrlF5 ||
         scan == Scan::ShiftF1 || scan == Scan::ShiftF5;
}

// Up to two runs, German to foreign language first; leaving the first with Esc, or
// having nothing to practise, spares the second.
void Practise(Pc& pc, RunState& run) {
  run.inputCancelled = false;
  if (run.settings.GermanToForeign) PracticeRun(pc, run, run.list, true);
  if (!run.inputCancelled && run.settings.ForeignToGerman) PracticeRun(pc, run, run.list, false);
}

void RunCommand(Pc& pc, RunState& run, uint8_t scan) {
  switch (scan) {
    case Scan::F1:
      DeleteVocabularyFile(pc, run);
      break;
    case Scan::F2:
      SaveVocabulary(pc, run);
      break;
    case Scan::F3:
      LoadVocabulary(pc, run);
      break;
    case Scan::F4:
      MergeVocabulary(pc, run);
      break;
    case Scan::F5:
      EnterVocabulary(pc, run);
      break;
    case Scan::CtrlF5:
    case Scan::ShiftF5:
      ChangeVocabulary(pc, run);
      break;
    case Scan::F6:
      Practise(pc, run);
      break;
    case Scan::F7:
      DeleteVocabulary(pc, run);
      break;
    case Scan::F8:
      PrintVocabulary(pc, run);
      break;
    case Scan::F9:
      ShowGermanForeignDictionary(pc, run);
      break;
    case Scan::F10:
      ShowForeignGermanDictionary(pc, run);
      break;
    case Scan::CtrlF1:
    case Scan::ShiftF1:
      ShowHelp(pc, run);
      break;
    default:
      break;  // an extended key without a command
  }
}

bool ConfirmLeaving(Pc& pc) {
  ShowMessage(pc, ProgramText(pc.codePage, "Wollen Sie das Programm wirklich verlassen ? (J/N)"));
  return AskYesNo(pc);
}

}  // namespace

void RunMainLoop(Pc& pc, RunState& run) {
  bool drawMenu = true;
  for (;;) {
    if (drawMenu) DrawMainMenu(pc, run);
    FlushKeyboard(pc);
    KeyStroke key;
    do {
      RunClock(pc);
      key = ReadKeyStroke(pc.keyboard);
    } while (!key.extended && key.code != KeyCode::Tab && key.code != KeyCode::Esc &&
             key.code != 'P' && key.code != 'p');

    // Only a command's key draws the menu again: another extended key changes nothing.
    drawMenu = !key.extended || IsCommandScan(key.code);
    if (key.extended) {
      RunCommand(pc, run, key.code);
    } else if (key.code == KeyCode::Tab) {
      EditSettings(pc, run);
    } else if (key.code == KeyCode::Esc) {
      if (ConfirmLeaving(pc)) return;
    } else {
      // P: the menu is drawn again, and so is every cell of the terminal, whatever
      // another program wrote over it.
      pc.screen.RequestRepaint();
    }
  }
}

}  // namespace lexomat
