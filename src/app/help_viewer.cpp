// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_viewer.h"

#include "screen/drawing.h"
#include "screen/waits.h"
#include "state/preferences.h"

namespace lexomat {
namespace {

// Pages through a help text on the screen. ShowHelp reads a line at a time, colours it through
// LineColour and, once this row is filled, waits for a key and calls StartPage. Text stands in
// rows 4 to 21, so a page holds 18 lines.
constexpr int kLastRowOfPage = 21;

void StartPage(Pc& pc) {
  ClearScreen(pc);
  ScreenHeader(pc, "Hilfe !!");
}

// The leading blanks of a line choose its colour.
Colour LineColour(const Text& line) {
  // Two blanks are tested first, since such a line would pass the test for one as well.
  if (line.size() >= 2 && line[0] == ' ' && line[1] == ' ') return LightMagenta;
  if (!line.empty() && line[0] == ' ') return LightRed;
  return LightCyan;
}

}  // namespace

void ShowHelp(Pc& pc, RunState& run) {
  TextReader help = pc.files.OpenText(DataFilePath(run.startDirectory, "LEXOMAT2.HLP"));
  if (!help.IsOpen()) {
    ShowMessageAndWait(
        pc,
        ProgramText(pc.codePage, "LEXOMAT2.HLP befindet sich nicht im aktuellen Verzeichnis !"));
    return;
  }
  // A cancel left over from an earlier screen would end the loop after the first line.
  run.inputCancelled = false;
  StartPage(pc);
  int row = 3;
  do {
    if (row == kLastRowOfPage) {
      SetColour(pc, Red);
      WriteAt(pc, 13, 23, "ESC : Hilfe verlassen             Andere Taste : Weiter");
      run.inputCancelled = ReadKeyStroke(pc.keyboard).Is(KeyCode::Esc);
      StartPage(pc);
      row = 3;
    }
    SetColour(pc, LightMagenta);
    ++row;
    Text line = DeliveredText(pc.codePage, help.ReadLine());
    SetColour(pc, LineColour(line));
    WriteAt(pc, 9, row, line);
    // A line longer than any line of a help text ends it, however much follows.
    if (help.LineWasCut()) break;
  } while (!help.Eof() && !run.inputCancelled);

  if (!run.inputCancelled) {
    SetColour(pc, Red);
    WriteAt(pc, 30, 23, ProgramText(pc.codePage, "Drücken Sie eine Taste"));
    WaitForKey(pc);
  }
}

}  // namespace lexomat
