// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_listing.h"

#include <algorithm>
#include <utility>

#include "pc/dos_names.h"
#include "vocab/comparison_key.h"

namespace lexomat {
namespace {

constexpr size_t kDirectoryPartLength = 67;
constexpr size_t kDrivePartLength = 3;  // the drive's root, such as C:\ with its backslash

// A listing record as the PC keeps it: the attribute byte, the name as a length byte
// and 12 characters, and the link to the next record.
constexpr int64_t kListingEntrySize = 1 + (1 + 12) + 4;
// The search ends, without a word, once no more than this is free.
constexpr int64_t kListingFloor = 100;

const Text kRootName = "\\";
const Text kParentName = "..";

// The root record first, then the directories, then the files, each by name.
int Rank(const ListingEntry& entry) {
  if (entry.IsRoot()) return 0;
  return entry.IsDirectory() ? 1 : 2;
}

bool ListedBefore(const ListingEntry& a, const ListingEntry& b) {
  if (Rank(a) != Rank(b)) return Rank(a) < Rank(b);
  return a.name < b.name;  // byte by byte, a beginning before the whole
}

Text Cut(const Text& text, size_t length) { return text.substr(0, length); }

}  // namespace

FileListing::FileListing(FileSystem& files, AccountedHeap& heap, const CodePage& page,
                         const Text& path, Text wildcard, size_t rows)
    : files_(files), heap_(heap), page_(page), wildcard_(std::move(wildcard)), rows_(rows) {
  files_.ChangeDirectory(Cut(ComparisonKey(path, page_), kDirectoryPartLength));
  TakeCurrentDirectory();
  Build();
}

FileListing::~FileListing() { Clear(); }

void FileListing::TakeCurrentDirectory() {
  Text current = files_.CurrentDirectory();
  drivePart_ = Cut(current, kDrivePartLength);
  directoryPart_ =
      Cut(current.substr(std::min(current.size(), kDrivePartLength)), kDirectoryPartLength);
}

// Makes the listed directory current; one that cannot be entered gives way to the
// current directory.
void FileListing::EnterListedDirectory() {
  if (!files_.ChangeDirectory(drivePart_ + directoryPart_)) TakeCurrentDirectory();
}

// False, and nothing added, once no more than the floor is free.
bool FileListing::Add(uint8_t attributes, const Text& name) {
  if (heap_.FreeBytes() <= kListingFloor) return false;
  entries_.push_back(ListingEntry{attributes, name});
  if (heap_.Take(kListingEntrySize)) return true;
  entries_.pop_back();
  return false;
}

void FileListing::Clear() {
  heap_.Give(static_cast<int64_t>(entries_.size()) * kListingEntrySize);
  entries_.clear();
}

// Every match of the pattern whose directory and volume-label bits are kind.
void FileListing::AddMatches(const Text& pattern, uint8_t kind) {
  constexpr uint8_t kKindBits = FileAttr::Directory | FileAttr::VolumeLabel;
  for (const DirectoryEntry& match : files_.Search(pattern, FileAttr::Any)) {
    if ((match.attributes & kKindBits) != kind) continue;
    if (!Add(match.attributes, match.name == "." ? kRootName : match.name)) return;
  }
}

// Directories are listed whatever their names, files only when they match. A
// directory holds each name once, so no two records are alike and every sort gives
// the one order; this one takes time in proportion to n log n, so a folder of
// thousands of files opens at once.
void FileListing::Build() {
  Clear();
  EnterListedDirectory();
  AddMatches("*.*", FileAttr::Directory);
  AddMatches(wildcard_, 0);
  std::sort(entries_.begin(), entries_.end(), ListedBefore);
  window_ = ListWindow(std::max<size_t>(entries_.size(), 1), rows_);
}

bool FileListing::Move(uint8_t scan) {
  if (Empty()) return false;
  const size_t oldTop = window_.Top();
  window_.Move(scan);
  return window_.Top() != oldTop;
}

void FileListing::EnterDirectory(const ListingEntry& entry) {
  chosenName_.clear();
  if (entry.IsRoot()) {
    directoryPart_.clear();
  } else if (entry.IsParent()) {
    files_.ChangeDirectory(kParentName);
    TakeCurrentDirectory();
  } else {
    Text entered = directoryPart_.empty() ? entry.name : directoryPart_ + "\\" + entry.name;
    // A directory too deep to be named in full is not entered: a cut name would
    // lead somewhere else.
    if (entered.size() <= kDirectoryPartLength) directoryPart_ = entered;
  }
}

FileListing::Entered FileListing::Enter() {
  if (Empty()) return Entered::Nothing;
  const ListingEntry& entry = entries_[window_.Current()];
  if (entry.IsDirectory()) {
    EnterDirectory(entry);
    Build();
    return Entered::Relisted;
  }
  if (entry.name == chosenName_) return Entered::Confirmed;
  chosenName_ = entry.name;
  return Entered::Chosen;
}

Text FileListing::NameToEdit() const {
  return directoryPart_.empty() ? chosenName_ : directoryPart_ + "\\" + chosenName_;
}

void FileListing::TakeTypedName(const Text& typed) {
  SplitName split = SplitFileName(typed);
  chosenName_ = split.name + split.extension;
  EnterListedDirectory();
}

void FileListing::ChangeDrive(std::optional<uint8_t> letter) {
  if (letter) {
    Text drive = ComparisonKey(Text(1, static_cast<char>(*letter)), page_) + ":\\";
    if (files_.ChangeDirectory(drive)) {
      drivePart_ = drive;
      directoryPart_.clear();
      chosenName_.clear();
    }
  }
  Build();
}

Text FileListing::FullName() const {
  return directoryPart_.empty() ? drivePart_ + chosenName_
                                : drivePart_ + directoryPart_ + "\\" + chosenName_;
}

Text FileListing::Choice() const { return Empty() ? chosenName_ : FullName(); }

}  // namespace lexomat
