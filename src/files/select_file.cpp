// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/select_file.h"

#include <cstdint>
#include <optional>

#include "files/file_dialog_view.h"
#include "files/file_listing.h"
#include "screen/line_editor.h"
#include "vocab/comparison_key.h"

namespace lexomat {
namespace {

// The longest name the name field takes.
constexpr int kTypedNameLength = 80;

// Waits for Enter, Esc, E, L, O or an extended key; other keys are passed over. A
// character comes in upper case.
KeyStroke ReadCommandKey(Pc& pc) {
  for (;;) {
    const KeyStroke key = ReadKeyStroke(pc.keyboard);
    if (key.extended) return key;
    uint8_t upper =
        static_cast<uint8_t>(ComparisonKey(Text(1, static_cast<char>(key.code)), pc.codePage)[0]);
    if (upper == KeyCode::Enter || upper == KeyCode::Esc || upper == 'E' || upper == 'L' ||
        upper == 'O') {
      return KeyStroke{false, upper};
    }
  }
}

// The drive's letter, asked in the title row; an extended key names no drive.
std::optional<uint8_t> ReadDriveLetter(Pc& pc, const FileDialogView& view) {
  view.AskForDrive();
  const KeyStroke key = ReadKeyStroke(pc.keyboard);
  view.ShowTitle();
  if (key.extended) return std::nullopt;
  return key.code;
}

}  // namespace

Text SelectFile(Pc& pc, RunState& run, int left, int top, int bottom, const Text& path,
                const Text& wildcard, const Text& title) {
  const FileDialogView view(pc, left, top, bottom, title);
  FileListing listing(pc.files, pc.heap, pc.codePage, path, wildcard, view.ListRows());
  view.DrawBox();
  view.ClearList();
  for (;;) {
    view.DrawPathLine(listing);
    view.DrawList(listing);
    const KeyStroke key = ReadCommandKey(pc);
    if (key.extended) {
      if (listing.Move(key.code)) view.ClearList();
      continue;
    }
    switch (key.code) {
      case 'E':
        view.MoveToNameField();
        listing.TakeTypedName(EditLine(pc, run.inputCancelled, kTypedNameLength,
                                       FileDialogView::kNameFieldWidth, listing.NameToEdit()));
        break;
      case 'L':
        listing.ChangeDrive(ReadDriveLetter(pc, view));
        view.ClearList();
        break;
      case KeyCode::Esc:
        return Text();
      case 'O':
        return listing.Choice();
      case KeyCode::Enter:
        switch (listing.Enter()) {
          case FileListing::Entered::Confirmed:
            return listing.FullName();
          case FileListing::Entered::Relisted:
            view.ClearList();
            break;
          case FileListing::Entered::Nothing:
          case FileListing::Entered::Chosen:
            break;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace lexomat
