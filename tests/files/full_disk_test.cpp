// SPDX-License-Identifier: GPL-3.0-or-later
// Saving on a real disk that runs full: a memory disk of 16 KiB with a small old file
// on it, so about 12 KiB are free, and a vocabulary of 1,500 words (about 40 KiB).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/vocabulary_file.h"
#include "state/preferences.h"
#include "state/run_state.h"
#include "support/memory_disk.h"
#include "testing/test_machine.h"
#include "vocab/meanings.h"
#include "vocab/vocabulary_list.h"

namespace lexomat {
namespace {

namespace fs = std::filesystem;

std::string HostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Files(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// The drive's folder SUB as a disk of 16 KiB of its own; false (and noted) where it
// cannot be mounted.
bool MountSmallDiskOnSub(const std::string& sub, testing::Differences& d) {
  return d.Expect(
      mkdir(sub.c_str(), 0755) == 0 && mount("tmpfs", sub.c_str(), "tmpfs", 0, "size=16k") == 0,
      "no disk of its own mounted on SUB");
}

// "Lexomat by Quendril", "Latein", three empty captions; "wort1xxxx", an empty line,
// "Bedeutung", an empty line; each line with CR LF.
constexpr size_t kHeaderBytes = 35, kEntryBytes = 26;

struct Saving {
  explicit Saving(const std::string& folder) : t(folder) {
    run.startDirectory = "C:\\";
    for (int i = 0; i < 1500; ++i) {
      InsertWord(t.heap, run.list, run.entryCount, "wort" + std::to_string(10000 + i));
      AddMeaning(t.heap, run.list, "Bedeutung");
    }
  }
  bool Told() const {
    return t.screen.RowText(13).find("Es ist doch etwas wenig Platz auf der Diskette!") !=
           std::string::npos;
  }

  TestMachine t;
  RunState run{t.heap};
};

TEST(SavingOnAFullDisk, AnOldFileStaysAndANewOneHoldsWholeEntries) {
  const auto run = testing::OnMemoryDisk("16k", [](const std::string& folder,
                                                   testing::Differences& d) {
    const std::string old = "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\nalt\r\n\r\nAlt\r\n\r\n";
    std::ofstream(folder + "/V.VOK", std::ios::binary) << old;
    {
      // Over the old file: it stays byte for byte, the user is told, nothing is left.
      Saving s(folder);
      WriteVocabularyFile(s.t.pc, s.run, s.run.list, "C:\\V.VOK");
      d.Expect(s.Told(), "over the old file: the user is told of too little room");
      d.ExpectEqual(HostFile(folder + "/V.VOK"), old, "the old file");
      d.ExpectEqual(Files(folder), 1u, "files on the disk after saving over the old one");
      d.ExpectEqual(s.run.entryCount, 1500, "words in memory");
    }
    {
      // Under a new name: a valid file of the complete entries that fitted.
      Saving s(folder);
      WriteVocabularyFile(s.t.pc, s.run, s.run.list, "C:\\NEU.VOK");
      const std::string written = HostFile(folder + "/NEU.VOK");
      d.Expect(s.Told(), "under a new name: the user is told of too little room");
      d.ExpectEqual(Files(folder), 2u, "files on the disk after saving under a new name");
      d.Expect(written.size() > 1000,
               "the new file holds " + std::to_string(written.size()) + " bytes, not over 1000");
      d.Expect(written.size() >= 4 && written.compare(written.size() - 4, 4, "\r\n\r\n") == 0,
               "the new file does not end with an entry's empty line");
      Saving back(folder);
      back.run.list.Clear();
      back.run.entryCount = 0;
      ReadVocabularyFile(back.t.pc, back.run, back.run.list, "C:\\NEU.VOK");
      d.Expect(back.run.entryCount > 100 && back.run.entryCount < 1500,
               "the new file loads " + std::to_string(back.run.entryCount) +
                   " words, not between 100 and 1500");
      d.ExpectEqual(written.size(),
                    kHeaderBytes + static_cast<size_t>(back.run.entryCount) * kEntryBytes,
                    "the new file's size for the words it loads");
    }
  });
  if (run.result == testing::MemoryDiskResult::NoDisk)
    GTEST_SKIP() << "no memory disk can be mounted here";
  EXPECT_EQ(run.result, testing::MemoryDiskResult::Passed) << run.differences;
}

// The drive's root on a roomy disk, its folder SUB a disk of 16 KiB of its own: the
// room counted is SUB's, so a save there under a new name stops between entries and
// leaves a valid file, as on a full drive.
TEST(SavingOnAFullDisk, AFolderOnADiskOfItsOwnCountsThatDisksRoom) {
  const auto run =
      testing::OnMemoryDisk("4m", [](const std::string& folder, testing::Differences& d) {
        const std::string sub = folder + "/SUB";
        if (!MountSmallDiskOnSub(sub, d)) return;
        Saving s(folder);
        const int32_t roomy = s.t.files.FreeSpace();
        const int32_t subRoom = s.t.files.FreeSpace("C:\\SUB\\NEU.VOK");
        WriteVocabularyFile(s.t.pc, s.run, s.run.list, "C:\\SUB\\NEU.VOK");
        const std::string written = HostFile(sub + "/NEU.VOK");
        d.Expect(roomy > 1'000'000,
                 "the root's room is " + std::to_string(roomy) + ", not over 1000000");
        d.Expect(subRoom > 0 && subRoom <= 16 * 1024,
                 "SUB's room is " + std::to_string(subRoom) + ", not within its 16 KiB");
        d.Expect(s.Told(), "the user is not told of too little room");
        d.ExpectEqual(Files(sub), 1u, "files in SUB");
        d.Expect(written.size() > 1000 && (written.size() - kHeaderBytes) % kEntryBytes == 0,
                 "the new file holds " + std::to_string(written.size()) +
                     " bytes, not over 1000 of whole entries");
        d.Expect(written.size() >= 4 && written.compare(written.size() - 4, 4, "\r\n\r\n") == 0,
                 "the new file does not end with an entry's empty line");
      });
  if (run.result == testing::MemoryDiskResult::NoDisk)
    GTEST_SKIP() << "no memory disk can be mounted here";
  EXPECT_EQ(run.result, testing::MemoryDiskResult::Passed) << run.differences;
}

// The drive's root on a roomy disk, its folder SUB a full disk of its own: a save
// there is told of too little room before it begins a file, as on a full drive.
TEST(SavingOnAFullDisk, AFullFolderOnADiskOfItsOwnIsToldBeforeAnythingIsBegun) {
  const auto run =
      testing::OnMemoryDisk("4m", [](const std::string& folder, testing::Differences& d) {
        const std::string sub = folder + "/SUB";
        if (!MountSmallDiskOnSub(sub, d)) return;
        std::ofstream(sub + "/FULL", std::ios::binary) << std::string(64 * 1024, 'f');
        Saving s(folder);
        const int32_t roomy = s.t.files.FreeSpace();
        const int32_t subRoom = s.t.files.FreeSpace("C:\\SUB\\NEU.VOK");
        WriteVocabularyFile(s.t.pc, s.run, s.run.list, "C:\\SUB\\NEU.VOK");
        d.Expect(roomy > 1'000'000,
                 "the root's room is " + std::to_string(roomy) + ", not over 1000000");
        d.Expect(subRoom <= 500, "SUB's room is " + std::to_string(subRoom) + ", not full");
        d.Expect(s.Told(), "the user is not told of too little room");
        d.ExpectEqual(s.t.disk.Faults().creates, 0, "files begun");
        d.ExpectEqual(Files(sub), 1u, "files in SUB");
        // The current directory's figure is its disk's too.
        d.Expect(s.t.files.ChangeDirectory("C:\\SUB"), "C:\\SUB cannot be entered");
        const int32_t currentRoom = s.t.files.FreeSpace();
        d.Expect(currentRoom <= 500,
                 "the current directory's room is " + std::to_string(currentRoom) + ", not SUB's");
      });
  if (run.result == testing::MemoryDiskResult::NoDisk)
    GTEST_SKIP() << "no memory disk can be mounted here";
  EXPECT_EQ(run.result, testing::MemoryDiskResult::Passed) << run.differences;
}

// A disk with room for bytes but no free inode: saving a vocabulary, over an old file
// or under a new name, and storing the settings each tell of too little room, and
// every file stays as it was.
TEST(SavingOnAFullDisk, NoFreeInodeIsTooLittleRoom) {
  const auto run = testing::OnMemoryDisk("1m,nr_inodes=16", [](const std::string& folder,
                                                               testing::Differences& d) {
    const std::string old = "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\nalt\r\n\r\nAlt\r\n\r\n";
    std::ofstream(folder + "/V.VOK", std::ios::binary) << old;
    std::ofstream(folder + "/LEXOMAT2.PRE", std::ios::binary) << std::string(192, 'p');
    // Take every inode left.
    int fillers = 0;
    for (; fillers < 100; ++fillers) {
      const std::string name = folder + "/F" + std::to_string(fillers);
      const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      if (fd < 0) break;
      close(fd);
    }
    if (!d.Expect(fillers < 100 && errno == ENOSPC, "the disk's inodes did not run out")) return;
    const size_t files = Files(folder);
    for (const Text& path : {Text("C:\\V.VOK"), Text("C:\\NEU.VOK")}) {
      Saving s(folder);
      WriteVocabularyFile(s.t.pc, s.run, s.run.list, path);
      d.Expect(s.Told(), "saving to " + path + ": the user is not told of too little room");
    }
    {
      Saving s(folder);
      WritePreferences(s.t.pc, s.run.startDirectory, s.run.settings);
      d.Expect(s.Told(), "storing the settings: the user is not told of too little room");
    }
    d.ExpectEqual(HostFile(folder + "/V.VOK"), old, "the old vocabulary file");
    d.ExpectEqual(HostFile(folder + "/LEXOMAT2.PRE"), std::string(192, 'p'), "the old settings");
    d.ExpectEqual(Files(folder), files, "files on the disk");
  });
  if (run.result == testing::MemoryDiskResult::NoDisk)
    GTEST_SKIP() << "no memory disk can be mounted here";
  EXPECT_EQ(run.result, testing::MemoryDiskResult::Passed) << run.differences;
}

}  // namespace
}  // namespace lexomat
