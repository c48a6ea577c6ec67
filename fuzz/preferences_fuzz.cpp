// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the preferences reader as LEXOMAT2.PRE and, when they make a
// whole record, to the record decoder itself; then shows the settings read on the
// main menu and on the settings screen, leaving it once with Esc and once with
// Enter. Checks: a short file changes nothing, the texts keep within their fields,
// reading the file and decoding its first record agree, a record stored with Enter
// reads back as the same settings, and the heap figure stays where it was.
#include <cstdint>
#include <string>

#include "app/main_menu.h"
#include "app/settings_screen.h"
#include "fuzz_machine.h"
#include "state/preferences.h"
#include "state/run_state.h"
#include "state/settings.h"

namespace lexomat {
namespace {

const char kPreferencesFile[] = "LEXOMAT2.PRE";

bool SameSettings(const Settings& a, const Settings& b) {
  return a.LanguageName == b.LanguageName && a.AskAllMeanings == b.AskAllMeanings &&
         a.GermanToForeign == b.GermanToForeign && a.ForeignToGerman == b.ForeignToGerman &&
         a.VocabularyPath == b.VocabularyPath && a.ExtendedQuery == b.ExtendedQuery &&
         a.ExtraCaptions == b.ExtraCaptions;
}

void CheckFields(const Settings& s) {
  Require(s.LanguageName.size() <= kLanguageNameLength, "the language name too long");
  Require(s.VocabularyPath.size() <= kVocabularyPathLength, "the vocabulary path too long");
  for (const Text& caption : s.ExtraCaptions)
    Require(caption.size() <= kCaptionLength, "a caption too long");
}

// Reads the file into fresh settings, draws the menu with them and runs the settings
// screen, which is left with the given key; returns the settings it leaves.
Settings ShowSettings(MemoryDrive& drive, const std::string& input, char leaveKey) {
  drive.Put(kPreferencesFile, input);
  MemoryMachine machine(drive);
  RunState run(machine.heap);
  run.startDirectory = "C:\\";
  const int64_t startFigure = machine.heap.FreeBytes();

  ReadPreferences(machine.pc, run.startDirectory, run.settings);
  CheckFields(run.settings);
  const Settings read = run.settings;
  if (input.size() < kSettingsRecordSize) {
    Require(SameSettings(read, Settings{}), "a short preferences file changed the settings");
  } else {
    Require(SameSettings(read, DecodeSettings(input)), "the file and its record disagree");
  }

  DrawMainMenu(machine.pc, run);
  machine.keyboard.Type(std::string(1, leaveKey));
  RunScripted([&] { EditSettings(machine.pc, run); }, "the settings screen wants more keys");
  Require(SameSettings(run.settings, read), "the settings screen changed the settings");
  Require(machine.heap.FreeBytes() == startFigure, "the heap figure moved");
  // The files the machine left; its code page goes with it.
  drive = MemoryDrive(machine.files, CodePage::Pc437());
  return run.settings;
}

void CheckRecord(const std::string& input) {
  if (input.size() < kSettingsRecordSize) return;
  const Settings decoded = DecodeSettings(input);
  CheckFields(decoded);
  const std::string record = EncodeSettings(decoded);
  Require(record.size() == kSettingsRecordSize, "a record of the wrong size");
  Require(SameSettings(DecodeSettings(record), decoded), "a record does not read back");
}

}  // namespace
}  // namespace lexomat

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lexomat::MemoryDrive drive;
  const std::string input(reinterpret_cast<const char*>(data), size);
  lexomat::CheckRecord(input);
  lexomat::ShowSettings(drive, input, 27);  // Esc
  // Enter stores the settings shown; the stored record must read back as them.
  const lexomat::Settings stored = lexomat::ShowSettings(drive, input, 13);
  lexomat::MemoryMachine machine(drive);
  lexomat::Settings again;
  lexomat::ReadPreferences(machine.pc, "C:\\", again);
  lexomat::Require(lexomat::SameSettings(again, stored), "the stored settings read back otherwise");
  return 0;
}
