// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_commands.h"

#include "files/select_file.h"
#include "files/vocabulary_file.h"
#include "pc/dos_names.h"
#include "pc/file_system.h"
#include "screen/drawing.h"
#include "screen/waits.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {
namespace {

constexpr int kDialogLeft = 27;
constexpr size_t kQuestionNameLength = 25;
const char kWildcard[] = "*.VOK";
const char kExtension[] = ".VOK";

// The screen every command starts from, with the dialog that gives the file's name.
Text ChooseFile(Pc& pc, RunState& run, const char* title, int top, int bottom) {
  StartScreen(pc, ProgramText(pc.codePage, title));
  return SelectFile(pc, run, kDialogLeft, top, bottom, run.settings.VocabularyPath, kWildcard,
                    ProgramText(pc.codePage, "Wählen Sie die Datei"));
}

// The dialog moves about the drive; every command ends in the start directory. Should
// that be gone, there is nowhere better to go, so the command ends where it is.
void ReturnToStartDirectory(Pc& pc, const RunState& run) {
  pc.files.ChangeDirectory(run.startDirectory);
}

bool EndsInDirectory(const Text& name) { return !name.empty() && name.back() == '\\'; }

// Whatever extension was typed or chosen, the file gets .VOK.
void SaveUnder(Pc& pc, RunState& run, const Text& name) {
  SplitName split = SplitFileName(name);
  if (split.name.empty()) {
    ShowMessageAndWait(
        pc,
        ProgramText(pc.codePage, "Einen Namen für die Vokabeldatei sollten Sie schon angeben !"));
    return;
  }
  WriteVocabularyFile(pc, run, run.list, split.directory + split.name + kExtension);
}

// Only J and N answer; every other key is passed over.
bool ConfirmReplacing(Pc& pc) {
  ShowMessage(
      pc,
      ProgramText(pc.codePage,
                  "Achtung ! Im Speicher befindliche Vokabeln werden gelöscht ! Weiter ? (J/N)"));
  for (;;) {
    const KeyStroke key = ReadKeyStroke(pc.keyboard);  // an extended key is no answer
    if (key.Is('J') || key.Is('j')) return true;
    if (key.Is('N') || key.Is('n')) return false;
  }
}

// The vocabulary in memory goes only for a file that is there: a name typed wrongly
// must not cost it. The reader then reports the missing file itself.
void LoadFrom(Pc& pc, RunState& run, const Text& name) {
  if (pc.files.Exists(name)) {
    if (!IsEmpty(run.list) && !ConfirmReplacing(pc)) return;
    run.list.Clear();
    run.entryCount = 0;
  }
  ReadVocabularyFile(pc, run, run.list, name);
}

// The question stands below the dialog, which stays on the screen.
bool ConfirmDeleting(Pc& pc, const Text& name) {
  DrawFrame(pc, 1, 18, 80, 20, kBandAcross);
  SetColour(pc, LightRed);
  WriteAt(pc, 3, 19, "Wollen Sie die Datei ");
  SetColour(pc, Yellow);
  pc.screen.Write(name.substr(0, kQuestionNameLength));
  SetColour(pc, LightRed);
  pc.screen.Write(ProgramText(pc.codePage, " wirklich löschen ? (J/N)"));
  return AskYesNo(pc);
}

void DeleteNamed(Pc& pc, const Text& name) {
  if (!pc.files.CanOpenForWriting(name)) {
    ShowMessageAndWait(pc, ProgramText(pc.codePage, "Die Datei sollte schon existieren !"));
  } else if (!pc.files.CanRemove(name)) {
    ShowMessageAndWait(
        pc, ProgramText(pc.codePage,
                        "Wenn die Diskette schreibgeschützt ist, kann nichts gelöscht werden !"));
  } else if (ConfirmDeleting(pc, name) && !pc.files.Delete(name)) {
    ShowMessageAndWait(pc, ProgramText(pc.codePage, "Die Datei konnte nicht gelöscht werden !"));
  }
}

}  // namespace

void DeleteVocabularyFile(Pc& pc, RunState& run) {
  Text name = ChooseFile(pc, run, "Vokabeldatei löschen", 4, 17);
  if (!name.empty()) DeleteNamed(pc, name);
  ReturnToStartDirectory(pc, run);
}

void SaveVocabulary(Pc& pc, RunState& run) {
  if (IsEmpty(run.list)) {
    ShowMessageAndWait(pc, ProgramText(pc.codePage, "Keine Vokabeln im Speicher !!"));
  } else {
    Text name = ChooseFile(pc, run, "Vokabeln speichern", 5, 21);
    if (!name.empty()) SaveUnder(pc, run, name);
  }
  ReturnToStartDirectory(pc, run);
}

void LoadVocabulary(Pc& pc, RunState& run) {
  Text name = ChooseFile(pc, run, "Vokabeln laden", 5, 20);
  ClearScreen(pc);
  if (!name.empty() && !EndsInDirectory(name)) LoadFrom(pc, run, name);
  ReturnToStartDirectory(pc, run);
}

void MergeVocabulary(Pc& pc, RunState& run) {
  Text name = ChooseFile(pc, run, "Vokabeln nachladen", 5, 20);
  ClearScreen(pc);
  // A directory is handed on too; the reader finds no file there.
  if (!name.empty()) ReadVocabularyFile(pc, run, run.list, name);
  ReturnToStartDirectory(pc, run);
}

}  // namespace lexomat
