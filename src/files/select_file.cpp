// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/select_file.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "pc/dos_names.h"
#include "pc/file_system.h"
#include "screen/drawing.h"
#include "screen/formatting.h"
#include "screen/line_editor.h"
#include "screen/list_window.h"
#include "vocab/comparison_key.h"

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

constexpr size_t kDirectoryPartLength = 67;
constexpr size_t kTitleLength = 22;
constexpr size_t kPathLineLength = 22;
constexpr size_t kDrivePartLength = 3;  // the drive's root, such as C:\ with its backslash
constexpr int kEditLength = 80;
constexpr int kEditWidth = 19;

// A listing record as the PC keeps it: the attribute byte, the name as a length byte
// and 12 characters, and the link to the next record.
constexpr int64_t kListingEntrySize = 1 + (1 + 12) + 4;
// The search ends, without a word, once no more than this is free.
constexpr int64_t kListingFloor = 100;

const Text kRootName = "\\";
const Text kParentName = "..";

struct ListingEntry {
  uint8_t attributes = 0;
  Text name;
};

bool IsDirectory(const ListingEntry& entry) {
  return (entry.attributes & FileAttr::Directory) != 0;
}

// The root record first, then the directories, then the files, each by name.
int Rank(const ListingEntry& entry) {
  if (entry.name == kRootName) return 0;
  return IsDirectory(entry) ? 1 : 2;
}

bool ListedBefore(const ListingEntry& a, const ListingEntry& b) {
  if (Rank(a) != Rank(b)) return Rank(a) < Rank(b);
  return a.name < b.name;  // byte by byte, a beginning before the whole
}

// The records of the listed directory. Each is taken from the heap at its size and
// given back when the listing is rebuilt and when the dialog ends, however it ends.
class Listing {
 public:
  explicit Listing(AccountedHeap& heap) : heap_(heap) {}
  ~Listing() { Clear(); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // False, and nothing added, once no more than the floor is free.
  bool Add(uint8_t attributes, const Text& name) {
    if (heap_.FreeBytes() <= kListingFloor) return false;
    entries_.push_back(ListingEntry{attributes, name});
    if (heap_.Take(kListingEntrySize)) return true;
    entries_.pop_back();
    return false;
  }

  void Clear() {
    heap_.Give(static_cast<int64_t>(entries_.size()) * kListingEntrySize);
    entries_.clear();
  }

  // A directory holds each name once, so no two records are alike and every sort
  // gives the one order; this one takes time in proportion to n log n, so a folder
  // of thousands of files opens at once.
  void Sort() { std::sort(entries_.begin(), entries_.end(), ListedBefore); }

  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const ListingEntry& operator[](size_t i) const { return entries_[i]; }

 private:
  AccountedHeap& heap_;
  std::vector<ListingEntry> entries_;
};

struct Box {
  int left, top, bottom;
  Text title;

  int FirstListRow() const { return top + 5; }
  int LastListRow() const { return bottom - 3; }
  // The moves count at least one row, so that a box squeezed to its smallest
  // height never moves the selection before the window.
  size_t ListRows() const { return static_cast<size_t>(std::max(1, bottom - top - 7)); }
};

struct Dialog {
  Dialog(AccountedHeap& heap, Box frame, Text pattern)
      : box(std::move(frame)), wildcard(std::move(pattern)), listing(heap) {}

  Box box;
  Text wildcard;
  Text drivePart;      // the root of the listed drive, such as C:\ (three characters)
  Text directoryPart;  // below the root, no backslash at either end; empty for the root
  Text chosenName;     // name and extension
  Listing listing;
  ListWindow window{1, 1};  // over the listing, once it is built
};

Text Cut(const Text& text, size_t length) { return text.substr(0, length); }

Text ListedDirectory(const Dialog& d) { return d.drivePart + d.directoryPart; }

Text FullName(const Dialog& d) {
  return d.directoryPart.empty() ? d.drivePart + d.chosenName
                                 : d.drivePart + d.directoryPart + "\\" + d.chosenName;
}

void TakeCurrentDirectory(Pc& pc, Dialog& d) {
  Text current = pc.files.CurrentDirectory();
  d.drivePart = Cut(current, kDrivePartLength);
  d.directoryPart =
      Cut(current.substr(std::min(current.size(), kDrivePartLength)), kDirectoryPartLength);
}

// Makes the listed directory current; one that cannot be entered gives way to the
// current directory.
void EnterListedDirectory(Pc& pc, Dialog& d) {
  if (!pc.files.ChangeDirectory(ListedDirectory(d))) TakeCurrentDirectory(pc, d);
}

Box ClampGeometry(int left, int top, int bottom, const Text& title) {
  bottom = std::clamp(bottom, 7, 24);
  if (bottom - top < 6) {
    top = bottom - 6;
  } else if (top < 1) {
    top = 1;
  }
  return Box{std::clamp(left, 1, 55), top, bottom, Cut(title, kTitleLength)};
}

void WriteTitle(Pc& pc, const Box& b) {
  SetColour(pc, LightRed);
  WriteAt(pc, b.left + 2, b.top + 1, b.title);
}

// The later frames overwrite the corners of the earlier ones, so that the dividing
// lines join the outer frame.
void DrawBox(Pc& pc, const Box& b) {
  int l = b.left, t = b.top, bt = b.bottom;
  ClearArea(pc, l, t, l + 25, bt);
  DrawFrame(pc, l, t + 4, l + 25, bt, kPlainFrame);
  DrawFrame(pc, l, t + 2, l + 25, t + 4, kStacked);
  DrawFrame(pc, l, bt - 2, l + 11, bt, kKeysLeft);
  DrawFrame(pc, l + 11, bt - 2, l + 20, bt, kKeysMiddle);
  DrawFrame(pc, l + 20, bt - 2, l + 25, bt, kKeysRight);
  DrawFrame(pc, l, t, l + 25, t + 2, kStacked);
  SetColour(pc, Cyan);
  WriteAt(pc, l + 3, bt - 1, "aufwerk");
  WriteAt(pc, l + 15, bt - 1, "dit");
  WriteAt(pc, l + 23, bt - 1, "K");
  SetColour(pc, LightRed);
  WriteAt(pc, l + 2, bt - 1, "L");
  WriteAt(pc, l + 14, bt - 1, "E");
  WriteAt(pc, l + 22, bt - 1, "O");
  WriteTitle(pc, b);
}

// A box squeezed to its smallest height has no list rows, and its key labels must stay.
void ClearListArea(Pc& pc, const Box& b) {
  if (b.FirstListRow() > b.LastListRow()) return;
  ClearArea(pc, b.left + 1, b.FirstListRow(), b.left + 24, b.LastListRow());
}

// Every match of the pattern whose directory and volume-label bits are kind.
void AddMatches(Pc& pc, Listing& listing, const Text& pattern, uint8_t kind) {
  constexpr uint8_t kKindBits = FileAttr::Directory | FileAttr::VolumeLabel;
  for (const DirectoryEntry& match : pc.files.Search(pattern, FileAttr::Any)) {
    if ((match.attributes & kKindBits) != kind) continue;
    if (!listing.Add(match.attributes, match.name == "." ? kRootName : match.name)) return;
  }
}

// Directories are listed whatever their names, files only when they match.
void BuildListing(Pc& pc, Dialog& d) {
  d.listing.Clear();
  EnterListedDirectory(pc, d);
  AddMatches(pc, d.listing, "*.*", FileAttr::Directory);
  AddMatches(pc, d.listing, d.wildcard, 0);
  d.listing.Sort();
  d.window = ListWindow(std::max<size_t>(d.listing.Size(), 1), d.box.ListRows());
  ClearListArea(pc, d.box);
}

// LATEIN.VOK shows as LATEIN, two blanks and .VOK.
Text ShownName(const ListingEntry& entry) {
  if (entry.name == kRootName || entry.name == kParentName) return entry.name;
  SplitName split = SplitFileName(entry.name);
  return split.name + RepeatChar(' ', 8 - static_cast<int>(split.name.size())) + split.extension;
}

void DrawPathLine(Pc& pc, const Dialog& d) {
  const Box& b = d.box;
  SetColour(pc, LightCyan);
  ClearArea(pc, b.left + 1, b.top + 3, b.left + 24, b.top + 3);
  WriteAt(pc, b.left + 2, b.top + 3, Cut(FullName(d), kPathLineLength));
}

void DrawList(Pc& pc, const Dialog& d) {
  const Box& b = d.box;
  size_t i = d.window.Top();
  for (int row = b.FirstListRow(); i < d.listing.Size() && row <= b.LastListRow(); ++row, ++i) {
    SetColour(pc, i == d.window.Current() ? LightRed : Red);
    WriteAt(pc, b.left + 2, row, ShownName(d.listing[i]));
    SetColour(pc, Red);
    if (IsDirectory(d.listing[i])) WriteAt(pc, b.left + 20, row, "(DIR)");
  }
}

// Moves the selection; true when the window scrolled.
bool MoveSelection(Dialog& d, uint8_t scan) {
  if (d.listing.Empty()) return false;
  const size_t oldTop = d.window.Top();
  d.window.Move(scan);
  return d.window.Top() != oldTop;
}

// Waits for Enter, Esc, E, L, O or an extended key; other keys are passed over. A
// character comes in upper case.
KeyStroke ReadCommandKey(Pc& pc) {
  for (;;) {
    const KeyStroke key = ReadKeyStroke(pc.keyboard);
    if (key.extended) return key;
    uint8_t upper = static_cast<uint8_t>(ComparisonKey(Text(1, static_cast<char>(key.code)))[0]);
    if (upper == KeyCode::Enter || upper == KeyCode::Esc || upper == 'E' || upper == 'L' ||
        upper == 'O') {
      return KeyStroke{false, upper};
    }
  }
}

// Only the name and the extension of the typed text are taken; a directory or a
// drive in it leaves the listed directory as it is.
void EditName(Pc& pc, RunState& run, Dialog& d) {
  pc.screen.MoveCursor(d.box.left + 5, d.box.top + 3);
  Text start = d.directoryPart.empty() ? d.chosenName : d.directoryPart + "\\" + d.chosenName;
  SplitName split = SplitFileName(EditLine(pc, run.inputCancelled, kEditLength, kEditWidth, start));
  d.chosenName = split.name + split.extension;
  EnterListedDirectory(pc, d);
}

// A drive that cannot be entered leaves drive, directory and name as they were.
void ChangeDrive(Pc& pc, Dialog& d) {
  const Box& b = d.box;
  ClearArea(pc, b.left + 1, b.top + 1, b.left + 24, b.top + 1);
  SetColour(pc, LightRed);
  WriteAt(pc, b.left + 2, b.top + 1, "Laufwerk ? ");
  // An extended key names no drive.
  const KeyStroke key = ReadKeyStroke(pc.keyboard);
  ClearArea(pc, b.left + 1, b.top + 1, b.left + 24, b.top + 1);
  Text drive = ComparisonKey(Text(1, static_cast<char>(key.code))) + ":\\";
  if (!key.extended && pc.files.ChangeDirectory(drive)) {
    d.drivePart = drive;
    d.directoryPart.clear();
    d.chosenName.clear();
  }
  WriteTitle(pc, b);
}

void EnterDirectory(Pc& pc, Dialog& d, const ListingEntry& entry) {
  d.chosenName.clear();
  if (entry.name == kRootName) {
    d.directoryPart.clear();
  } else if (entry.name == kParentName) {
    pc.files.ChangeDirectory(kParentName);
    TakeCurrentDirectory(pc, d);
  } else {
    Text entered = d.directoryPart.empty() ? entry.name : d.directoryPart + "\\" + entry.name;
    // A directory too deep to be named in full is not entered: a cut name would
    // lead somewhere else.
    if (entered.size() <= kDirectoryPartLength) d.directoryPart = entered;
  }
}

}  // namespace

Text SelectFile(Pc& pc, RunState& run, int left, int top, int bottom, const Text& path,
                const Text& wildcard, const Text& title) {
  Dialog d(pc.heap, ClampGeometry(left, top, bottom, title), wildcard);
  // A start path that cannot be entered leaves the current directory; either way the
  // current directory names the start in full.
  pc.files.ChangeDirectory(Cut(ComparisonKey(path), kDirectoryPartLength));
  TakeCurrentDirectory(pc, d);
  DrawBox(pc, d.box);

  bool rebuild = true;
  for (;;) {
    if (rebuild) BuildListing(pc, d);
    rebuild = false;
    DrawPathLine(pc, d);
    DrawList(pc, d);
    const KeyStroke key = ReadCommandKey(pc);
    if (key.extended) {
      if (MoveSelection(d, key.code)) ClearListArea(pc, d.box);
      continue;
    }
    switch (key.code) {
      case 'E':
        EditName(pc, run, d);
        break;
      case 'L':
        ChangeDrive(pc, d);
        rebuild = true;
        break;
      case KeyCode::Esc:
        return Text();
      case 'O':
        return d.listing.Empty() ? d.chosenName : FullName(d);
      case KeyCode::Enter: {
        if (d.listing.Empty()) break;
        const ListingEntry& entry = d.listing[d.window.Current()];
        if (IsDirectory(entry)) {
          EnterDirectory(pc, d, entry);
          rebuild = true;
        } else if (entry.name == d.chosenName) {
          return FullName(d);
        } else {
          d.chosenName = entry.name;
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace lexomat
