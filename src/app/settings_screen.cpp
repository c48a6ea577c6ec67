// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_screen.h"

#include "screen/drawing.h"
#include "screen/formatting.h"
#include "screen/line_editor.h"
#include "state/preferences.h"
#include "vocab/comparison_key.h"

namespace lexomat {
namespace {

// The fields: a caption and the language name as long as the record keeps them, the
// path as long as its box shows.
constexpr int kCaptionField = static_cast<int>(kCaptionLength);
constexpr int kLanguageField = static_cast<int>(kLanguageNameLength);
constexpr int kPathField = 35;

// ╠ ╩ below, on the box beneath
constexpr FrameStyle kOnTheBoxBelow{Joint::Closed, Joint::Closed, Joint::LevelRunsOn,
                                    Joint::UprightRunsOn};
// ╦ ╦ above, under the directions' box
constexpr FrameStyle kUnderTheDirections{Joint::LevelRunsOn, Joint::LevelRunsOn};

// Separate from the rest of the static part because the legends contain the language name:
// EditLanguageName calls this again after a change. Row 18 belongs to F1, row 19 to F2.
void WriteDirectionLegends(Pc& pc, const Settings& s) {
  SetColour(pc, Cyan);
  WriteAt(pc, 9, 18, s.LanguageName + "-Deutsch Abfrage");
  WriteAt(pc, 9, 19, "Deutsch-" + s.LanguageName + " Abfrage");
}

void DrawStaticPart(Pc& pc, RunState& run) {
  ClearScreen(pc);
  ScreenHeader(pc, "Einstellungen");
  DrawFrame(pc, 3, 10, 28, 12, kPlainFrame);
  DrawFrame(pc, 40, 9, 78, 11, kPlainFrame);
  DrawFrame(pc, 40, 14, 78, 16, kPlainFrame);
  // Row 14 is also the top edge of the box drawn just before. This box comes second so that its
  // lower corners join that edge.
  DrawFrame(pc, 40, 12, 67, 14, kOnTheBoxBelow);
  DrawFrame(pc, 3, 17, 78, 21, kPlainFrame);
  DrawFooter(pc);

  SetColour(pc, LightRed);
  WriteAt(pc, 5, 18, "F1");
  WriteAt(pc, 5, 19, "F2");
  WriteAt(pc, 41, 18, "F4");
  WriteAt(pc, 41, 19, "F5");
  WriteAt(pc, 41, 20, "F6");
  WriteDirectionLegends(pc, run.settings);
  WriteAt(pc, 45, 18, "Erweitere Abfrage");
  WriteAt(pc, 45, 19, "Name der Fremdsprache");
  WriteAt(pc, 45, 20, ProgramText(pc.codePage, "Pfad für Vokabeldateien"));

  SetColour(pc, Magenta);
  WriteAt(pc, 5, 11, "Erweiterte Abfrage");
  WriteAt(pc, 42, 10, "Fremdsprache:");
  WriteAt(pc, 42, 13, ProgramText(pc.codePage, "Pfad für Vokabeldateien:"));
}

// h is half the length of the language name, so the box grows by h on both sides: a name of 8
// letters gives h = 4 and columns 15 to 65.
void DrawDirectionBox(Pc& pc, int h) { DrawFrame(pc, 19 - h, 4, h + 61, 6, kPlainFrame); }

void DrawDirections(Pc& pc, const Settings& s) {
  int h = static_cast<int>(s.LanguageName.size()) / 2;
  ClearArea(pc, 2, 4, 79, 6);
  DrawDirectionBox(pc, h);
  SetColour(pc, LightRed);
  ClearArea(pc, 25 - h, 5, h + 55, 5);
  WriteAt(pc, 25 - h, 5, "Vokabelabfrage :  Deutsch  -  " + s.LanguageName);

  SetColour(pc, LightCyan);
  // The hyphen is the 28th character of the line and stands at column 52 - h. The arrows fill the
  // blanks beside it, » at 53 - h and « at 51 - h, so both directions together show «-».
  if (s.GermanToForeign) {
    WriteAt(pc, 53 - h, 5, ProgramText(pc.codePage, "»"));
    // Wipes the legend of F3. This must come before the next branch, which writes the legend again
    // when it applies.
    ClearArea(pc, 4, 20, 40, 20);
  }
  if (s.ForeignToGerman) {
    WriteAt(pc, 51 - h, 5, ProgramText(pc.codePage, "«"));
    SetColour(pc, LightRed);
    // Row 7 shows the setting in force, row 20 the one F3 would switch to. Both texts are padded
    // to 27 characters, so one covers the other completely.
    WriteAt(pc, 27, 7,
            s.AskAllMeanings ? " Alle Bedeutungen abfragen " : "Nur eine Bedeutung abfragen");
    SetColour(pc, Cyan);
    WriteAt(pc, 9, 20,
            s.AskAllMeanings ? "Nur eine Bedeutung abfragen" : "Alle Bedeutungen abfragen  ");
    SetColour(pc, LightRed);
    WriteAt(pc, 5, 20, "F3");
    DrawFrame(pc, 20, 6, 60, 8, kUnderTheDirections);
  } else {
    WriteAt(pc, 51 - h, 5, " ");
    // Row 6 is also the bottom edge of the directions' box, so clearing it makes it necessary to
    // draw that box again.
    ClearArea(pc, 20, 6, 60, 8);
    DrawDirectionBox(pc, h);
  }
}

void WriteCaption(Pc& pc, int i, const Text& caption) {
  SetColour(pc, LightRed);
  WriteAt(pc, 5, 12 + i, IntToText(i) + ". ");
  SetColour(pc, LightCyan);
  WriteAt(pc, 8, 12 + i, caption);
}

void DrawExtendedQuery(Pc& pc, const Settings& s) {
  SetColour(pc, LightCyan);
  if (s.ExtendedQuery) {
    WriteAt(pc, 24, 11, "AN ");
    DrawFrame(pc, 3, 12, 39, 16, kPlainFrame);
    // The captions' box has just overwritten row 12, the bottom edge of this one, so it is drawn
    // again with the joints.
    DrawFrame(pc, 3, 10, 28, 12, kOnTheBoxBelow);
    ClearArea(pc, 4, 13, 38, 15);
    for (int i = 1; i <= 3; ++i)
      if (!s.ExtraCaptions[i - 1].empty()) WriteCaption(pc, i, s.ExtraCaptions[i - 1]);
    SetColour(pc, Cyan);
    // Names what F4 would do next, the opposite of the state shown in row 11.
    WriteAt(pc, 63, 18, "AUS");
  } else {
    WriteAt(pc, 24, 11, "AUS");
    // Clearing starts at row 12 and takes the upper box's bottom edge with it; the frame that
    // follows closes that box again.
    ClearArea(pc, 2, 12, 39, 16);
    DrawFrame(pc, 3, 10, 28, 12, kPlainFrame);
    SetColour(pc, Cyan);
    WriteAt(pc, 63, 18, "AN ");
  }
}

Text Cut(Text text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// The path stands at column 42 in a box whose inside ends at column 77; a longer
// path (it may have 80 characters) is shown cut there.
Text ShownPath(const Text& path) { return Cut(path, 77 - 42 + 1); }

// EditSettings calls this before every key it reads, so a changed setting shows without the key's
// own code drawing it.
void DrawDynamicPart(Pc& pc, const Settings& s) {
  DrawDirections(pc, s);
  DrawExtendedQuery(pc, s);
  // The values replace whatever their fields showed last: after Esc a field still
  // shows the text it was left with, though the value is now empty.
  SetColour(pc, LightCyan);
  ClearArea(pc, 56, 10, 77, 10);
  WriteAt(pc, 56, 10, s.LanguageName);
  ClearArea(pc, 42, 15, 77, 15);
  WriteAt(pc, 42, 15, ShownPath(s.VocabularyPath));
}

// Switching the extended query on asks for the captions, each only when the one
// before it is set; without a first caption the query stays off.
void EditCaptions(Pc& pc, RunState& run) {
  Settings& s = run.settings;
  DrawFrame(pc, 3, 12, 39, 16, kPlainFrame);
  DrawFrame(pc, 3, 10, 28, 12, kOnTheBoxBelow);
  for (int i = 1; i <= 3; ++i) {
    ClearArea(pc, 4, 12 + i, 34, 12 + i);
    // The index i - 2 is the caption before this one. If the second is left empty, the third is
    // emptied too, without a question.
    if (i == 1 || !s.ExtraCaptions[i - 2].empty()) {
      SetColour(pc, LightRed);
      WriteAt(pc, 5, 12 + i, IntToText(i) + ". ");
      s.ExtraCaptions[i - 1] = Cut(
          EditLine(pc, run.inputCancelled, kCaptionField, kCaptionField, s.ExtraCaptions[i - 1]),
          kCaptionLength);
    } else {
      s.ExtraCaptions[i - 1].clear();
    }
  }
  if (s.ExtraCaptions[0].empty()) s.ExtendedQuery = false;
}

// The legends' area is cleared before they are rewritten, as a shorter name would leave letters of
// the longer one behind. The directions' box takes the new name at the next DrawDynamicPart.
void EditLanguageName(Pc& pc, RunState& run) {
  Settings& s = run.settings;
  pc.screen.MoveCursor(56, 10);
  s.LanguageName =
      Cut(EditLine(pc, run.inputCancelled, kLanguageField, kLanguageField, s.LanguageName),
          kLanguageNameLength);
  ClearArea(pc, 9, 18, 39, 19);
  WriteDirectionLegends(pc, s);
}

// The path is kept in upper case and must lead to a directory, which becomes current.
void EditVocabularyPath(Pc& pc, RunState& run) {
  Settings& s = run.settings;
  pc.screen.MoveCursor(42, 15);
  Text path = EditLine(pc, run.inputCancelled, kPathField, kPathField, s.VocabularyPath);
  s.VocabularyPath = Cut(ComparisonKey(path, pc.codePage), kVocabularyPathLength);
  // An empty path is accepted as it is and changes no directory.
  if (s.VocabularyPath.empty() || pc.files.ChangeDirectory(s.VocabularyPath)) return;
  ClearArea(pc, 42, 15, 77, 15);
  SetColour(pc, LightRed);
  WriteAt(pc, 42, 15, "Achtung ! Pfad existiert nicht !");
  pc.timer.Delay(2000);
  ClearArea(pc, 42, 15, 77, 15);
  // After a failed change the setting takes the directory that is current now, not the text typed.
  s.VocabularyPath = Cut(pc.files.CurrentDirectory(), kVocabularyPathLength);
  SetColour(pc, LightCyan);
  WriteAt(pc, 42, 15, ShownPath(s.VocabularyPath));
}

}  // namespace

// Works directly on run.settings, with no copy kept aside: Enter writes the settings out, while
// Esc drops the changes by calling ReadPreferences again.
void EditSettings(Pc& pc, RunState& run) {
  Settings& s = run.settings;
  ReadPreferences(pc, run.startDirectory, s);
  DrawStaticPart(pc, run);
  for (;;) {
    DrawDynamicPart(pc, s);
    const KeyStroke key = ReadKeyStroke(pc.keyboard);
    if (key.Is(KeyCode::Enter)) {
      WritePreferences(pc, run.startDirectory, s);
      return;
    }
    if (key.Is(KeyCode::Esc)) {
      ReadPreferences(pc, run.startDirectory, s);
      return;
    }
    if (!key.extended) continue;
    switch (key.code) {
      case Scan::F1:
        // A direction can be switched only while the other is on, so F1 and F2 cannot turn off
        // both. With only foreign to German on, F1 does nothing.
        if (s.GermanToForeign) s.ForeignToGerman = !s.ForeignToGerman;
        break;
      case Scan::F2:
        if (s.ForeignToGerman) s.GermanToForeign = !s.GermanToForeign;
        break;
      case Scan::F3:
        // F3 works only while DrawDirections shows its legend.
        if (s.ForeignToGerman) s.AskAllMeanings = !s.AskAllMeanings;
        break;
      case Scan::F4:
        s.ExtendedQuery = !s.ExtendedQuery;
        // EditCaptions may switch the query off again when the first caption stays empty.
        if (s.ExtendedQuery) EditCaptions(pc, run);
        break;
      case Scan::F5:
        EditLanguageName(pc, run);
        break;
      case Scan::F6:
        EditVocabularyPath(pc, run);
        break;
      default:
        break;
    }
  }
}

}  // namespace lexomat
