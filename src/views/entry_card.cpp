// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/entry_card.h"

#include <algorithm>

#include "screen/line_editor.h"
#include "vocab/extra_fields.h"

namespace lexomat {
namespace {

// Frame styles of the card: the word box stands on the meanings box, joining it
// where their lines meet.
// bottom-left ╠, bottom-right ╩
constexpr FrameStyle kWordBoxNarrow{Joint::Closed, Joint::Closed, Joint::LevelRunsOn,
                                    Joint::UprightRunsOn};
// bottom-left ╠, bottom-right ╣
constexpr FrameStyle kWordBoxEven{Joint::Closed, Joint::Closed, Joint::UprightRunsOn,
                                  Joint::UprightRunsOn};
// top-left ╠, top-right ╦
constexpr FrameStyle kUnderWideBox{Joint::UprightRunsOn, Joint::LevelRunsOn};
// top-left ╦, bottom-left ╩
constexpr FrameStyle kSecondColumn{Joint::LevelRunsOn, Joint::Closed, Joint::Closed,
                                   Joint::LevelRunsOn};

constexpr int kMeaningsRight = 40;  // right side of the first meanings box
constexpr int kCardRight = 79;
constexpr int kLeftColumn = 4;
constexpr int kRightColumn = 43;
constexpr int kPromptRow = 5;

// Covers the beginning of a meaning to show that the list goes on beyond the card.
const Text kMore = "... ..." + Text(19, ' ');

int WordBoxWidth(const VocabularyEntry& entry) {
  int width = static_cast<int>(entry.word.size()) + 5;
  for (int i = 1; i <= 3; ++i) {
    const Text field = GetExtraField(entry, i);
    if (!field.empty()) width += static_cast<int>(field.size()) + 2;
  }
  return std::clamp(width, 30, kCardRight);
}

void DrawBoxes(Pc& pc, int top, int bottom, int width) {
  DrawFrame(pc, 2, top + 2, kMeaningsRight, bottom, kPlainFrame);
  if (width < kMeaningsRight) {
    DrawFrame(pc, 2, top, width, top + 2, kWordBoxNarrow);
  } else if (width == kMeaningsRight) {
    DrawFrame(pc, 2, top, width, top + 2, kWordBoxEven);
  } else {
    DrawFrame(pc, 2, top, width, top + 2, kPlainFrame);
    DrawFrame(pc, 2, top + 2, kMeaningsRight, bottom, kUnderWideBox);
  }
}

// The word, then each extra field that still fits before column 77; a field that
// does not fit is left out, a shorter one after it may still be written.
void WriteWordLine(Pc& pc, int top, const VocabularyEntry& entry) {
  SetColour(pc, LightRed);
  WriteAt(pc, kLeftColumn, top + 1, entry.word);
  if (entry.extraFields == nullptr) return;
  for (int i = 1; i <= 3; ++i) {
    const Text field = GetExtraField(entry, i);
    if (!field.empty() && static_cast<int>(field.size()) + pc.screen.CursorColumn() < 77) {
      pc.screen.Write(", " + field);
    }
  }
}

// Writes meanings from m down one column until it is full; returns the first meaning
// left over.
const Meaning* WriteColumn(Pc& pc, int column, int top, int bottom, const Meaning* m) {
  for (int row = top + 3; m != nullptr && row < bottom; ++row, m = m->next) {
    WriteAt(pc, column, row, m->text);
  }
  return m;
}

// The second meanings box beside the first; its top line meets the word box's. A word
// box as wide as the card ends on the second box's right side, which goes on down.
void DrawSecondColumnBox(Pc& pc, int top, int bottom, int width) {
  DrawFrame(pc, kMeaningsRight, top + 2, kCardRight, bottom, kSecondColumn);
  if (width == kMeaningsRight) {
    WriteAt(pc, kMeaningsRight, top + 2, ProgramText(pc.codePage, "╬"));
  } else if (width > kMeaningsRight) {
    WriteAt(pc, kMeaningsRight, top + 2, ProgramText(pc.codePage, "╦"));
    WriteAt(pc, width, top + 2, ProgramText(pc.codePage, width == kCardRight ? "╣" : "╩"));
  }
}

}  // namespace

bool ShowEntry(Pc& pc, const RunState& /*run*/, int top, int bottom, int firstMeaning,
               const VocabularyCursor& list) {
  const Meaning* from = list.current->meanings;
  for (int skip = 1; skip < firstMeaning && from != nullptr; ++skip) from = from->next;
  return ShowEntryFrom(pc, top, bottom, firstMeaning, from, list);
}

bool ShowEntryFrom(Pc& pc, int top, int bottom, int firstMeaning, const Meaning* from,
                   const VocabularyCursor& list) {
  const VocabularyEntry& entry = *list.current;
  const int width = WordBoxWidth(entry);
  ClearArea(pc, 2, top, kCardRight, bottom);
  DrawBoxes(pc, top, bottom, width);
  WriteWordLine(pc, top, entry);

  SetColour(pc, Yellow);
  const Meaning* m = WriteColumn(pc, kLeftColumn, top, bottom, from);
  if (m != nullptr) {
    DrawSecondColumnBox(pc, top, bottom, width);
    m = WriteColumn(pc, kRightColumn, top, bottom, m);
  }
  if (m != nullptr) WriteAt(pc, kRightColumn, bottom - 1, kMore);
  if (firstMeaning > 1) WriteAt(pc, 3, top + 3, kMore);
  return m == nullptr;
}

std::array<Text, 3> AskExtraFields(Pc& pc, RunState& run, const VocabularyCursor& list) {
  std::array<Text, 3> fields;
  for (int i = 0; i < 3; ++i) {
    const Text& caption = run.settings.ExtraCaptions[i];
    if (caption.empty() || (i > 0 && fields[i - 1].empty())) continue;
    ShowPrompt(pc, Magenta, "Geben Sie ");
    SetColour(pc, LightCyan);
    pc.screen.Write(caption);
    SetColour(pc, Magenta);
    pc.screen.Write(" ein : ");
    fields[i] = EditLine(pc, run.inputCancelled, kTextFieldLength, kTextFieldLength,
                         GetExtraField(*list.current, i + 1));
  }
  return fields;
}

void DrawEditScreen(Pc& pc, const Text& title) {
  StartScreen(pc, title);
  DrawFrame(pc, 1, 4, 80, 6, kBandAcross);
}

void ShowPrompt(Pc& pc, Colour colour, const Text& text) {
  ClearArea(pc, 2, kPromptRow, 79, kPromptRow);
  SetColour(pc, colour);
  WriteAt(pc, 3, kPromptRow, text);
}

}  // namespace lexomat
