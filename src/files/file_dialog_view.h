// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>

#include "files/file_listing.h"
#include "pc/cp437.h"
#include "pc/pc.h"

namespace lexomat {

// The file dialog on the PC's screen: a box 26 columns wide from column left, rows top
// to bottom (brought into the screen's range), with the title, the path line, the
// list of records with the selected one highlighted, and the key fields L, E and O at
// its bottom.
class FileDialogView {
 public:
  // The name field shows this many characters of the typed name.
  static constexpr int kNameFieldWidth = 19;

  FileDialogView(Pc& pc, int left, int top, int bottom, const Text& title);

  // The list rows; at least one, so that a box squeezed to its smallest height never
  // moves the selection before the window.
  size_t ListRows() const;

  // The box with its frames, key fields and title.
  void DrawBox() const;
  // Empties the list rows, for a listing built anew or a window that scrolled.
  void ClearList() const;
  void DrawPathLine(const FileListing& listing) const;
  void DrawList(const FileListing& listing) const;
  // The question for the drive, in the title row.
  void AskForDrive() const;
  // The title again, in place of the question.
  void ShowTitle() const;
  // The cursor to the name field, which starts in the path line after the drive.
  void MoveToNameField() const;

 private:
  int FirstListRow() const { return top_ + 5; }
  int LastListRow() const { return bottom_ - 3; }
  void WriteTitle() const;
  void ClearTitleRow() const;

  Pc& pc_;
  int left_, top_, bottom_;
  Text title_;
};

}  // namespace lexomat
