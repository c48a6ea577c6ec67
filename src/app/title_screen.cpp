// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/title_screen.h"

#include "app/goodbye.h"
#include "screen/drawing.h"
#include "screen/flying_letter.h"
#include "screen/waits.h"
#include "state/preferences.h"

namespace lexomat {
namespace {

constexpr char kFullBlock = static_cast<char>(0xDB);
constexpr int kStartColumn = 40, kStartRow = 20;
// The picture's rows lie above the starting row; further lines of the file are not drawn.
constexpr int kLastPictureRow = kStartRow - 1;

// The shadow of a character behind a full block is skipped: the block's face covers it.
void FlyShadows(Pc& pc, const Text& line, int row) {
  SetColour(pc, Red);
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ' || (i > 0 && line[i - 1] == kFullBlock)) continue;
    FlyCharacter(pc, kStartColumn, kStartRow, static_cast<int>(i) + 11, row, line[i]);
  }
}

void FlyFaces(Pc& pc, const Text& line, int row) {
  SetColour(pc, LightRed);
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ') continue;
    FlyCharacter(pc, kStartColumn, kStartRow, static_cast<int>(i) + 12, row, line[i]);
  }
}

}  // namespace

bool ShowTitle(Pc& pc, const RunState& run) {
  ClearScreen(pc);
  TextReader title = pc.files.OpenText(DataFilePath(run.startDirectory, "LEXOMAT2.1ST"));
  if (!title.IsOpen()) {
    ShowMessageAndWait(
        pc, ProgramText(pc.codePage,
                        "Achtung! LEXOMAT2.1ST befindet sich nicht im aktuellen Verzeichnis"));
    SayGoodbye(pc);
    return false;
  }
  int row = 1;
  while (!title.Eof() && row < kLastPictureRow) {
    ++row;
    Text line = DeliveredText(pc.codePage, title.ReadLine());
    FlyShadows(pc, line, row);
    FlyFaces(pc, line, row);
    // A line longer than any line of a picture ends it: what follows is no picture,
    // however much of it there is.
    if (title.LineWasCut()) break;
  }
  FlushKeyboard(pc);
  WaitForKey(pc);
  return true;
}

}  // namespace lexomat
