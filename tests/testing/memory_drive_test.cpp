// SPDX-License-Identifier: GPL-3.0-or-later
// Drive C: in memory serves the program as a folder does: the fuzz targets that stand
// on it would check nothing if a file put there could not be read.
#include "testing/memory_drive.h"

#include <gtest/gtest.h>

#include "files/vocabulary_file.h"
#include "state/run_state.h"
#include "support/vocabulary_text.h"
#include "testing/test_machine.h"

namespace lexomat {
namespace {

using testing::FileOf;
using testing::Header;

TEST(MemoryDrive, AVocabularyIsLoadedFromItAndSavedToIt) {
  MemoryDrive drive;
  const std::string file = Header() + FileOf({"amicus", "", "Freund", "", "rex", "", "König", ""});
  drive.Put("VOK\\LATEIN.VOK", file);
  MemoryMachine machine(drive);
  RunState run(machine.heap);
  run.startDirectory = "C:\\";
  ASSERT_TRUE(machine.files.ChangeDirectory("VOK"));
  ReadVocabularyFile(machine.pc, run, run.list, "LATEIN.VOK");
  EXPECT_EQ(run.entryCount, 2);
  WriteVocabularyFile(machine.pc, run, run.list, "C:\\VOK\\KOPIE.VOK");
  EXPECT_EQ(machine.files.Get("VOK\\KOPIE.VOK"), file);
}

TEST(MemoryDrive, SearchesRecordsAndRoomAsTheDriveDoes) {
  MemoryDrive drive;
  drive.Put("A.VOK", "a");
  drive.Put("B.TXT", "b");
  drive.Put("SUB\\C.VOK", "c");
  std::vector<std::string> names;
  for (const DirectoryEntry& e : drive.Search("*.*", FileAttr::Any)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SUB", "A.VOK", "B.TXT"}));
  names.clear();
  for (const DirectoryEntry& e : drive.Search("SUB\\*.VOK", 0)) names.push_back(e.name);
  EXPECT_EQ(names, std::vector<std::string>{"C.VOK"});

  drive.SetCapacity(13);
  EXPECT_EQ(drive.FreeSpace(), 10);
  bool noRoom = false;
  EXPECT_FALSE(drive.WriteRecord("R.DAT", std::string(11, 'r'), &noRoom));
  EXPECT_TRUE(noRoom);
  EXPECT_FALSE(drive.Exists("R.DAT"));
  EXPECT_TRUE(drive.WriteRecord("R.DAT", std::string(10, 'r'), &noRoom));
  EXPECT_EQ(drive.ReadRecord("C:\\R.DAT", 4), "rrrr");
  EXPECT_EQ(drive.ReadRecord("R.DAT", 11), std::nullopt);
  EXPECT_TRUE(drive.Delete("r.dat"));
  EXPECT_FALSE(drive.Exists("R.DAT"));
}

// A name is put in upper case as the drive's code page has it, and found so whatever
// case it is asked for in; the machine's drive follows the code page the test chooses.
TEST(MemoryDrive, NamesAreUpperCaseInTheCodePage) {
  const std::string lower =
      "\xBE"
      "aba.vok";  // żaba.vok in code page 852
  const std::string upper =
      "\xBD"
      "ABA.VOK";  // ŻABA.VOK
  MemoryMachine machine;
  machine.codePage = *CodePage::Load(852);
  machine.files.Put(lower, "x");
  EXPECT_EQ(machine.files.Get(upper), "x");
  std::vector<std::string> names;
  for (const DirectoryEntry& e : machine.files.Search("\xBE*.*", FileAttr::Any)) {
    names.push_back(e.name);
  }
  EXPECT_EQ(names, std::vector<std::string>{upper});
  // In code page 437 the same bytes are ╛ and ╜, two characters without case.
  MemoryDrive pc437;
  pc437.Put(lower, "x");
  EXPECT_EQ(pc437.Get(upper), std::nullopt);
  EXPECT_EQ(pc437.Get(lower), "x");
}

}  // namespace
}  // namespace lexomat
