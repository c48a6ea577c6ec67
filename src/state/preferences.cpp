// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/preferences.h"

#include "screen/little_room.h"

namespace lexomat {
namespace {

// Loads and saves the settings as one fixed-size record; reading and writing both build the path
// through DataFilePath, so they meet the same file.
const char kPreferencesFile[] = "LEXOMAT2.PRE";

}  // namespace

Text DataFilePath(const Text& startDirectory, const Text& name) {
  // A closing colon or backslash needs no separator: C: gives C:LEXOMAT2.PRE.
  if (!startDirectory.empty() && (startDirectory.back() == ':' || startDirectory.back() == '\\'))
    return startDirectory + name;
  return startDirectory + "\\" + name;
}

void ReadPreferences(Pc& pc, const Text& startDirectory, Settings& settings) {
  // DecodeSettings reads at fixed offsets up to byte 191, so a record of the full size is asked
  // for.
  auto record =
      pc.files.ReadRecord(DataFilePath(startDirectory, kPreferencesFile), kSettingsRecordSize);
  if (record) settings = DecodeSettings(*record);
}

void WritePreferences(Pc& pc, const Text& startDirectory, const Settings& settings) {
  bool noRoom = false;
  pc.files.WriteRecord(DataFilePath(startDirectory, kPreferencesFile), EncodeSettings(settings),
                       &noRoom);
  // Other failures pass in silence (a write-protected disk); the old file stays.
  if (noRoom) ReportLittleRoom(pc);
}

}  // namespace lexomat
