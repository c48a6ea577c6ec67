// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/host_file_system.h"
#include "pc/dos_names.h"
#include "pc/keyboard.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TempFolder;

// The file dialog's listing on drive C: of a folder of its own, without a screen.
struct Drive {
  void Folder(const std::string& name) const {
    std::filesystem::create_directories(folder.File(name));
  }
  void File(const std::string& name) const {
    std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
    folder.Write(name, "x");
  }

  TempFolder folder;
  HostFileSystem files{folder.Path()};
  AccountedHeap heap;
};

// The names of the records, in the listing's order.
std::vector<std::string> Names(const FileListing& listing) {
  std::vector<std::string> names;
  for (size_t i = 0; i < listing.Size(); ++i) names.push_back(listing[i].name);
  return names;
}

std::string Selected(const FileListing& listing) {
  return listing[listing.Window().Current()].name;
}

// Twelve files A01.VOK to A12.VOK in a window of five rows: whether each key scrolled
// the window (the dialog then clears the list rows, where a shorter name would leave
// the end of a longer one, or "(DIR)", behind), and where the window and the
// selection stand after it.
TEST(FileListing, AMoveTellsWhetherTheWindowScrolled) {
  Drive d;
  for (int i = 1; i <= 12; ++i)
    d.File("A" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".VOK");
  FileListing listing(d.files, d.heap, CodePage::Pc437(), "", "*.VOK", 5);
  struct Step {
    uint8_t scan;
    bool scrolled;
    size_t top, current;
  } steps[] = {
      {Scan::Up, false, 0, 0},                                 // at the first record
      {Scan::Down, false, 0, 1},                               // inside the window
      {Scan::PgDn, false, 0, 4},                               // to the window's last row
      {Scan::Down, true, 1, 5},                                // past it
      {Scan::Up, false, 1, 4},                                 // inside again
      {Scan::PgUp, false, 1, 1},                               // to the window's first row
      {Scan::Up, true, 0, 0},                                  // past it
      {Scan::End, true, 7, 11},                                // the last record on the last row
      {Scan::Down, false, 7, 11},                              // at the last record
      {Scan::PgDn, false, 7, 11}, {Scan::Left, false, 7, 11},  // no moving key
      {Scan::Home, true, 0, 0},   {Scan::Home, false, 0, 0},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(listing.Move(step.scan), step.scrolled) << static_cast<int>(step.scan);
    EXPECT_EQ(listing.Window().Top(), step.top) << static_cast<int>(step.scan);
    EXPECT_EQ(listing.Window().Current(), step.current) << static_cast<int>(step.scan);
  }
}

// Enter on a file chooses it; Enter on the chosen file confirms it, Enter on another
// chooses that one instead.
TEST(FileListing, EnterChoosesAFileAndConfirmsTheChosenOne) {
  Drive d;
  for (const char* file : {"VOK/ABC.VOK", "VOK/LATEIN.VOK"}) d.File(file);
  FileListing listing(d.files, d.heap, CodePage::Pc437(), "C:\\VOK", "*.VOK", 9);
  ASSERT_EQ(Names(listing), (std::vector<std::string>{"\\", "..", "ABC.VOK", "LATEIN.VOK"}));
  listing.Move(Scan::End);
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Chosen);
  EXPECT_EQ(listing.FullName(), "C:\\VOK\\LATEIN.VOK");
  listing.Move(Scan::Up);
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Chosen);
  EXPECT_EQ(listing.Choice(), "C:\\VOK\\ABC.VOK");
  listing.Move(Scan::Down);
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Chosen);  // no longer the chosen one
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Confirmed);
  EXPECT_EQ(listing.FullName(), "C:\\VOK\\LATEIN.VOK");
}

// Entering a folder lists it from its first record, without the chosen name, and makes
// it current.
TEST(FileListing, AFolderEnteredIsListedFromItsFirstRecord) {
  Drive d;
  for (const char* file : {"A.VOK", "B.VOK", "C.VOK", "VOK/LATEIN.VOK"}) d.File(file);
  FileListing listing(d.files, d.heap, CodePage::Pc437(), "", "*.VOK", 2);
  listing.Move(Scan::End);
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Chosen);  // C.VOK
  listing.Move(Scan::Home);
  ASSERT_EQ(Selected(listing), "VOK");
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Relisted);
  EXPECT_EQ(Names(listing), (std::vector<std::string>{"\\", "..", "LATEIN.VOK"}));
  EXPECT_EQ(listing.Window().Top(), 0u);
  EXPECT_EQ(listing.FullName(), "C:\\VOK\\");
  EXPECT_EQ(d.files.CurrentDirectory(), "C:\\VOK");
  // Down three times in a window of two rows scrolls it by one.
  for (int i = 0; i < 3; ++i) listing.Move(Scan::Down);
  EXPECT_EQ(listing.Window().Top(), 1u);

  EXPECT_EQ(listing.Enter(), FileListing::Entered::Chosen);
  listing.Move(Scan::Home);
  listing.Move(Scan::Down);
  ASSERT_EQ(Selected(listing), "..");
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Relisted);
  EXPECT_EQ(listing.FullName(), "C:\\");
  EXPECT_EQ(Names(listing), (std::vector<std::string>{"VOK", "A.VOK", "B.VOK", "C.VOK"}));
}

// A start path is cut to the 67 characters of a directory path before it is entered:
// a longer one names another directory.
TEST(FileListing, AStartPathIsCutToTheLengthOfADirectoryPath) {
  const std::string deep = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGG";
  const std::string shorter = "C:\\" + deep + "\\AB";
  ASSERT_EQ(shorter.size(), 67u);
  for (const std::string& path : {shorter, shorter + "C"}) {
    Drive d;
    std::string host = deep;
    for (char& ch : host) ch = ch == '\\' ? '/' : ch;
    d.Folder(host + "/AB");
    d.Folder(host + "/ABC");
    FileListing listing(d.files, d.heap, CodePage::Pc437(), path, "*.VOK", 9);
    EXPECT_EQ(listing.FullName(), shorter + "\\") << path.size();
  }
}

// The name field starts with the directory part and the chosen name; of what is typed
// only the name and the extension are taken, and a typed name is chosen as it is
// spelt: Enter confirms the selected file only when the name is the file's to the
// letter.
TEST(FileListing, ATypedNameIsChosenAsItIsSpelt) {
  struct Case {
    Text typed;
    FileListing::Entered enter;
  } cases[] = {
      {"D:\\ANDERS\\LATEIN.VOK", FileListing::Entered::Confirmed},
      {"latein.vok", FileListing::Entered::Chosen},
      {"LATEIN.VO", FileListing::Entered::Chosen},
  };
  for (const Case& c : cases) {
    Drive d;
    d.File("VOK/LATEIN.VOK");
    FileListing listing(d.files, d.heap, CodePage::Pc437(), "C:\\VOK", "*.VOK", 9);
    EXPECT_EQ(listing.NameToEdit(), "VOK\\");
    listing.Move(Scan::End);
    listing.TakeTypedName(c.typed);
    EXPECT_EQ(listing.NameToEdit(),
              "VOK\\" + SplitFileName(c.typed).name + SplitFileName(c.typed).extension);
    EXPECT_EQ(listing.Enter(), c.enter) << c.typed;
    EXPECT_EQ(listing.FullName(), "C:\\VOK\\LATEIN.VOK") << c.typed;
  }
}

// A folder gone from the drive after it was listed cannot be entered: the current
// directory is listed again in its place.
TEST(FileListing, AFolderGoneFromTheDriveLeavesTheCurrentDirectory) {
  Drive d;
  d.Folder("VOK/ALT");
  d.File("VOK/LATEIN.VOK");
  FileListing listing(d.files, d.heap, CodePage::Pc437(), "C:\\VOK", "*.VOK", 9);
  std::filesystem::remove_all(d.folder.File("VOK/ALT"));
  listing.Move(Scan::End);
  listing.Move(Scan::Up);
  ASSERT_EQ(Selected(listing), "ALT");
  EXPECT_EQ(listing.Enter(), FileListing::Entered::Relisted);
  EXPECT_EQ(listing.FullName(), "C:\\VOK\\");
  EXPECT_EQ(Names(listing), (std::vector<std::string>{"\\", "..", "LATEIN.VOK"}));
  EXPECT_EQ(listing.Window().Current(), 0u);
}

// Whatever drive was asked for, the listing is built anew from its first record; only
// a drive that can be entered changes drive, directory and name.
TEST(FileListing, ChangingTheDriveListsAnew) {
  struct Case {
    const char* what;
    std::optional<uint8_t> letter;
    Text fullName;
    Text current;
  } cases[] = {
      {"no letter", std::nullopt, "C:\\VOK\\LATEIN.VOK", "C:\\VOK"},
      {"a drive that does not exist", 'q', "C:\\VOK\\LATEIN.VOK", "C:\\VOK"},
      {"drive c in lower case", 'c', "C:\\", "C:\\"},
  };
  for (const Case& c : cases) {
    Drive d;
    d.File("VOK/LATEIN.VOK");
    d.File("VOK/ZZZ.VOK");
    FileListing listing(d.files, d.heap, CodePage::Pc437(), "C:\\VOK", "*.VOK", 9);
    listing.Move(Scan::Down);
    listing.Move(Scan::Down);
    ASSERT_EQ(listing.Enter(), FileListing::Entered::Chosen);
    listing.ChangeDrive(c.letter);
    EXPECT_EQ(listing.FullName(), c.fullName) << c.what;
    EXPECT_EQ(listing.Window().Current(), 0u) << c.what;
    EXPECT_EQ(d.files.CurrentDirectory(), c.current) << c.what;
  }
}

}  // namespace
}  // namespace lexomat
