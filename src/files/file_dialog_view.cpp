// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_dialog_view.h"

#include <algorithm>

#include "pc/dos_names.h"
#include "screen/drawing.h"
#include "screen/formatting.h"

namespace lexomat {
namespace {

// The dialog's frames join each other: boxes stacked one on the next (╠ ╣ below), and
// the three boxes of the key line at its bottom.
constexpr FrameStyle kStacked{Joint::Closed, Joint::Closed, Joint::UprightRunsOn,
                              Joint::UprightRunsOn};
// ╠ above, ╩ below on the right
constexpr FrameStyle kKeysLeft{Joint::UprightRunsOn, Joint::Closed, Joint::LevelRunsOn};
// ╦ ╦ above, ╩ ╩ below
constexpr FrameStyle kKeysMiddle{Joint::LevelRunsOn, Joint::LevelRunsOn, Joint::LevelRunsOn,
                                 Joint::LevelRunsOn};
// ╦ ╣ above, ╩ below on the left
constexpr FrameStyle kKeysRight{Joint::LevelRunsOn, Joint::UprightRunsOn, Joint::Closed,
                                Joint::LevelRunsOn};

constexpr size_t kTitleLength = 22;
constexpr size_t kPathLineLength = 22;

Text Cut(const Text& text, size_t length) { return text.substr(0, length); }

// LATEIN.VOK shows as LATEIN, two blanks and .VOK.
Text ShownName(const ListingEntry& entry) {
  if (entry.IsRoot() || entry.IsParent()) return entry.name;
  SplitName split = SplitFileName(entry.name);
  return split.name + RepeatChar(' ', 8 - static_cast<int>(split.name.size())) + split.extension;
}

}  // namespace

FileDialogView::FileDialogView(Pc& pc, int left, int top, int bottom, const Text& title)
    : pc_(pc), title_(Cut(title, kTitleLength)) {
  bottom = std::clamp(bottom, 7, 24);
  if (bottom - top < 6) {
    top = bottom - 6;
  } else if (top < 1) {
    top = 1;
  }
  left_ = std::clamp(left, 1, 55);
  top_ = top;
  bottom_ = bottom;
}

size_t FileDialogView::ListRows() const {
  return static_cast<size_t>(std::max(1, bottom_ - top_ - 7));
}

void FileDialogView::WriteTitle() const {
  SetColour(pc_, LightRed);
  WriteAt(pc_, left_ + 2, top_ + 1, title_);
}

// The later frames overwrite the corners of the earlier ones, so that the dividing
// lines join the outer frame.
void FileDialogView::DrawBox() const {
  int l = left_, t = top_, bt = bottom_;
  ClearArea(pc_, l, t, l + 25, bt);
  DrawFrame(pc_, l, t + 4, l + 25, bt, kPlainFrame);
  DrawFrame(pc_, l, t + 2, l + 25, t + 4, kStacked);
  DrawFrame(pc_, l, bt - 2, l + 11, bt, kKeysLeft);
  DrawFrame(pc_, l + 11, bt - 2, l + 20, bt, kKeysMiddle);
  DrawFrame(pc_, l + 20, bt - 2, l + 25, bt, kKeysRight);
  DrawFrame(pc_, l, t, l + 25, t + 2, kStacked);
  SetColour(pc_, Cyan);
  WriteAt(pc_, l + 3, bt - 1, "aufwerk");
  WriteAt(pc_, l + 15, bt - 1, "dit");
  WriteAt(pc_, l + 23, bt - 1, "K");
  SetColour(pc_, LightRed);
  WriteAt(pc_, l + 2, bt - 1, "L");
  WriteAt(pc_, l + 14, bt - 1, "E");
  WriteAt(pc_, l + 22, bt - 1, "O");
  WriteTitle();
}

// A box squeezed to its smallest height has no list rows, and its key labels must stay.
void FileDialogView::ClearList() const {
  if (FirstListRow() > LastListRow()) return;
  ClearArea(pc_, left_ + 1, FirstListRow(), left_ + 24, LastListRow());
}

void FileDialogView::DrawPathLine(const FileListing& listing) const {
  SetColour(pc_, LightCyan);
  ClearArea(pc_, left_ + 1, top_ + 3, left_ + 24, top_ + 3);
  WriteAt(pc_, left_ + 2, top_ + 3, Cut(listing.FullName(), kPathLineLength));
}

void FileDialogView::DrawList(const FileListing& listing) const {
  const ListWindow& window = listing.Window();
  size_t i = window.Top();
  for (int row = FirstListRow(); i < listing.Size() && row <= LastListRow(); ++row, ++i) {
    SetColour(pc_, i == window.Current() ? LightRed : Red);
    WriteAt(pc_, left_ + 2, row, ShownName(listing[i]));
    SetColour(pc_, Red);
    if (listing[i].IsDirectory()) WriteAt(pc_, left_ + 20, row, "(DIR)");
  }
}

void FileDialogView::ClearTitleRow() const {
  ClearArea(pc_, left_ + 1, top_ + 1, left_ + 24, top_ + 1);
}

void FileDialogView::AskForDrive() const {
  ClearTitleRow();
  SetColour(pc_, LightRed);
  WriteAt(pc_, left_ + 2, top_ + 1, "Laufwerk ? ");
}

void FileDialogView::ShowTitle() const {
  ClearTitleRow();
  WriteTitle();
}

void FileDialogView::MoveToNameField() const { pc_.screen.MoveCursor(left_ + 5, top_ + 3); }

}  // namespace lexomat
