// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/accounted_heap.h"
#include "pc/code_page.h"
#include "pc/cp437.h"
#include "pc/file_system.h"
#include "screen/list_window.h"

namespace lexomat {

// A record of the file dialog's listing: a directory (the root "\", the parent ".."
// or a folder) or a file that matches the pattern.
struct ListingEntry {
  uint8_t attributes = 0;
  Text name;

  bool IsDirectory() const { return (attributes & FileAttr::Directory) != 0; }
  bool IsRoot() const { return name == "\\"; }
  bool IsParent() const { return name == ".."; }
};

// What the file dialog lists and where it stands: the listed directory (drive and
// directory part), the records found there, the selection in a window over them and
// the chosen name. It works on the drive and the heap alone: it draws nothing and
// reads no key.
//
// The records are the directories of the listed directory whatever their names, then
// the files matching the pattern, each group by name, the root record first. Each
// record is taken from the heap at the PC's size of a listing record; the search ends,
// without a word, once no more than a floor of bytes is free. The records are given
// back when the listing is built anew and when it ends.
class FileListing {
 public:
  // Enters the start path (in upper case as the comparison key has it in the code
  // page, cut to the length of a directory path; one that cannot be entered leaves the
  // current directory, which then names the start in full) and lists it, in a window
  // of rows records (at least one).
  FileListing(FileSystem& files, AccountedHeap& heap, const CodePage& page, const Text& path,
              Text wildcard, size_t rows);
  ~FileListing();
  FileListing(const FileListing&) = delete;
  FileListing& operator=(const FileListing&) = delete;

  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  const ListingEntry& operator[](size_t i) const { return entries_[i]; }
  // Which records the window shows, and the selected one; an empty listing has a
  // window of one record, and nothing is selected in it.
  const ListWindow& Window() const { return window_; }

  // Moves the selection by a moving key's rules (ListWindow::Move); an empty listing
  // stays as it is. True when the window scrolled.
  bool Move(uint8_t scan);

  enum class Entered {
    Nothing,   // an empty listing
    Relisted,  // a directory: it is entered (where it can be) and listed
    Chosen,    // a file: its name becomes the chosen one
    Confirmed  // the file whose name was chosen already: FullName names it
  };
  // What Enter on the selected record does.
  Entered Enter();

  // The text the name field starts with: the directory part and the chosen name.
  Text NameToEdit() const;
  // Only the name and the extension of the typed text are taken; a directory or a
  // drive in it leaves the listed directory as it is. The listing is not built anew.
  void TakeTypedName(const Text& typed);

  // The root of the letter's drive becomes the listed directory, without a chosen
  // name; a letter of a drive that cannot be entered (or none) leaves drive, directory
  // and name as they were. Either way the listing is built anew.
  void ChangeDrive(std::optional<uint8_t> letter);

  // The listed directory and the chosen name, such as C:\VOK\LATEIN.VOK; without a
  // chosen name the directory alone, with its backslash at the end.
  Text FullName() const;
  // What OK returns: the full name, or in an empty listing the chosen name alone.
  Text Choice() const;

 private:
  void TakeCurrentDirectory();
  void EnterListedDirectory();
  void EnterDirectory(const ListingEntry& entry);
  void Build();
  void AddMatches(const Text& pattern, uint8_t kind);
  bool Add(uint8_t attributes, const Text& name);
  void Clear();

  FileSystem& files_;
  AccountedHeap& heap_;
  const CodePage& page_;  // by its letters a path and a drive letter go into upper case
  Text wildcard_;
  size_t rows_;
  Text drivePart_;      // the root of the listed drive, such as C:\ (three characters)
  Text directoryPart_;  // below the root, no backslash at either end; empty for the root
  Text chosenName_;     // name and extension
  std::vector<ListingEntry> entries_;
  ListWindow window_{1, 1};
};

}  // namespace lexomat
