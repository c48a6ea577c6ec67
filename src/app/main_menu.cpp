// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_menu.h"

#include "screen/drawing.h"
#include "screen/formatting.h"

namespace lexomat {
namespace {

struct Frame {
  int x1, y1, x2, y2;
  FrameStyle style;
};

// In this order: later frames overwrite the shared corners of earlier ones.
// Labels sit on their box (╩ ╩ below); the status boxes down the sides join each other.
constexpr FrameStyle kLabel{Joint::Closed, Joint::Closed, Joint::LevelRunsOn, Joint::LevelRunsOn};
constexpr FrameStyle kFreeMemory{Joint::UprightRunsOn, Joint::Closed, Joint::Closed,
                                 Joint::UprightRunsOn};
constexpr FrameStyle kEntryCount{Joint::UprightRunsOn, Joint::UprightRunsOn, Joint::Crossing,
                                 Joint::UprightRunsOn};
constexpr FrameStyle kTime{Joint::Closed, Joint::UprightRunsOn};
constexpr FrameStyle kDate{Joint::UprightRunsOn, Joint::UprightRunsOn, Joint::UprightRunsOn,
                           Joint::Crossing};

// In this order: later frames overwrite the shared corners of earlier ones.
constexpr Frame kFrames[] = {
    {20, 6, 60, 10, kPlainFrame},   // file commands
    {30, 4, 50, 6, kLabel},         // label "Vokabeldatei"
    {5, 13, 37, 19, kPlainFrame},   // vocabulary commands
    {10, 11, 32, 13, kLabel},       // label "Vokabeln"
    {43, 13, 76, 19, kPlainFrame},  // dictionary commands
    {48, 11, 71, 13, kLabel},       // label "Wörterbuch"
    {3, 20, 78, 22, kPlainFrame},   // exit, settings and help
    {1, 2, 20, 4, kFreeMemory},     // free memory
    {1, 4, 20, 6, kEntryCount},     // entry count
    {60, 2, 80, 4, kTime},          // time
    {60, 4, 80, 6, kDate},          // date
};

struct Label {
  int column, row;
  const char* text;
};

constexpr Label kBoxLabels[] = {
    {34, 5, "Vokabeldatei"}, {17, 12, "Vokabeln"}, {55, 12, "Wörterbuch"}};

constexpr Label kCommands[] = {
    {27, 8, "löschen"},        {27, 9, "speichern"},          {46, 8, "laden"},
    {46, 9, "nachladen"},      {16, 14, "Vokabeln eingeben"}, {16, 15, "Vokabeln ändern"},
    {16, 16, "Vokabeln üben"}, {16, 17, "Vokabel löschen"},   {16, 18, "Vokabeln drucken"},
};

constexpr Label kBottomCommands[] = {
    {10, 21, "Programm beenden"}, {36, 21, "Voreinstellungen"}, {66, 21, "Hilfe !!"}};

constexpr Label kKeysAndCaptions[] = {
    {26, 7, "Aktuelle Datei : "},
    {23, 8, "F1"},
    {23, 9, "F2"},
    {42, 8, "F3"},
    {42, 9, "F4"},
    {12, 14, "F5"},
    {7, 15, "STRG F5"},
    {12, 16, "F6"},
    {12, 17, "F7"},
    {12, 18, "F8"},
    {46, 14, "F9"},
    {46, 15, "F10"},
    {6, 21, "ESC"},
    {32, 21, "TAB"},
    {58, 21, "STRG F1"},
    {3, 3, "Speicher:"},
    {3, 5, "Vokabeln:"},
    {62, 3, "Zeit :"},
    {62, 5, "Datum:"},
};

template <size_t N>
void WriteLabels(Pc& pc, const Label (&labels)[N]) {
  for (const Label& l : labels) WriteAt(pc, l.column, l.row, ProgramText(pc.codePage, l.text));
}

}  // namespace

void DrawMainMenu(Pc& pc, const RunState& run) {
  SetColour(pc, Green);
  StartScreen(pc, "Haupt-Menu");
  for (const Frame& f : kFrames) DrawFrame(pc, f.x1, f.y1, f.x2, f.y2, f.style);

  SetColour(pc, LightBlue);
  WriteLabels(pc, kBoxLabels);
  SetColour(pc, Cyan);
  WriteLabels(pc, kCommands);
  const Text& language = run.settings.LanguageName;
  WriteAt(pc, 50, 14, "Deutsch -> " + language);
  WriteAt(pc, 50, 15, language + " -> Deutsch");
  WriteLabels(pc, kBottomCommands);

  SetColour(pc, Magenta);
  WriteAt(pc, 13, 3, IntToText(static_cast<int32_t>(pc.heap.FreeBytes())));
  WriteAt(pc, 13, 5, IntToText(run.entryCount));
  WriteAt(pc, 43, 7, run.currentFileName);

  SetColour(pc, LightRed);
  WriteLabels(pc, kKeysAndCaptions);
}

}  // namespace lexomat
