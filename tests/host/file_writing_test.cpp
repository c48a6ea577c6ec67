// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "host/file_system_fixture.h"
#include "host/host_text_files.h"
#include "pc/dos_names.h"

namespace lexomat::testing {
namespace {

using namespace std::string_literals;

// ---- Read-only and free space ---------------------------------------------------

TEST_F(FileSystemTest, ReadOnlyIsEnforcedEvenForRoot) {
  Put("RO.VOK", "keep\r\n");
  chmod(Host("RO.VOK").c_str(), 0444);
  Put("RW.VOK", "x");

  EXPECT_FALSE(files_.CreateText("ro.vok").IsOpen());
  EXPECT_FALSE(files_.WriteRecord("RO.VOK", "new"));
  EXPECT_FALSE(files_.Delete("RO.VOK"));
  EXPECT_FALSE(files_.CanOpenForWriting("RO.VOK"));
  EXPECT_EQ(Get("RO.VOK"), "keep\r\n");
  EXPECT_EQ(files_.OpenText("RO.VOK").ReadLine(), "keep");

  EXPECT_TRUE(files_.CanOpenForWriting("rw.vok"));
  EXPECT_FALSE(files_.CanOpenForWriting("MISSING.VOK"));
  // A replaced file keeps its permissions.
  chmod(Host("RW.VOK").c_str(), 0640);
  ASSERT_TRUE(files_.WriteRecord("RW.VOK", "y"));
  struct stat st;
  ASSERT_EQ(stat(Host("RW.VOK").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A folder without the owner's write bit keeps what it holds and takes nothing new,
// for every way of writing alike, also for root.
TEST_F(FileSystemTest, AWriteProtectedFolderRefusesCreatingReplacingAndDeleting) {
  MkDir("VOK");
  Put("VOK/Falsche.vok", "alt\r\n");
  Put("VOK/LPT1.PRN", "gedruckt");
  chmod(Host("VOK").c_str(), 0555);
  for (const char* path : {"VOK\\FALSCHE.VOK", "VOK\\NEU.VOK"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(files_.CreateText(path).IsOpen());
    EXPECT_FALSE(files_.WriteRecord(path, "neu"));
    EXPECT_FALSE(files_.Delete(path));
    EXPECT_FALSE(files_.CanRemove(path));
  }
  EXPECT_LT(files_.OpenForAppend("VOK\\NEU.PRN"), 0);
  // The file itself is not write-protected: what it holds may grow.
  const int fd = files_.OpenForAppend("VOK\\LPT1.PRN");
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);
  EXPECT_TRUE(files_.CanOpenForWriting("VOK\\FALSCHE.VOK"));
  chmod(Host("VOK").c_str(), 0755);
  EXPECT_EQ(HostNames("VOK"), (std::vector<std::string>{"Falsche.vok", "LPT1.PRN"}));
  EXPECT_EQ(Get("VOK/Falsche.vok"), "alt\r\n");
}

// ---- The printer's file ------------------------------------------------------------

TEST_F(FileSystemTest, OpenForAppendCreatesOrExtendsARegularFileOnly) {
  auto append = [&](const Text& path, const std::string& bytes) {
    const int fd = files_.OpenForAppend(path);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    return ok;
  };
  EXPECT_TRUE(append("C:\\LPT1.PRN", "eins\r\n"));
  EXPECT_TRUE(append("lpt1.prn", "zwei\f"));
  EXPECT_EQ(HostNames(), std::vector<std::string>{"LPT1.PRN"});
  EXPECT_EQ(Get("LPT1.PRN"), "eins\r\nzwei\f");

  MkDir("DIR");
  ASSERT_EQ(mkfifo(Host("FIFO.PRN").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/null", Host("NULL.PRN").c_str()), 0);
  Put("RO.PRN", "fest");
  chmod(Host("RO.PRN").c_str(), 0444);
  for (const char* path :
       {"DIR", "FIFO.PRN", "NULL.PRN", "RO.PRN", "NOPE\\A.PRN", "D:\\A.PRN", "*.PRN"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(append(path, "x"));  // a FIFO without a reader must not block either
  }
  EXPECT_EQ(Get("RO.PRN"), "fest");
}

// ---- A full disk --------------------------------------------------------------------

TEST_F(FileSystemTest, AWriteThatFindsNoRoomSaysSoAndLeavesNothingBehind) {
  Put("LISTE.VOK", "alt\r\n");
  const struct {
    int error;
    bool noRoom;
  } cases[] = {{ENOSPC, true}, {EDQUOT, true}, {EIO, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    for (int failAt : {0, 1}) {  // the first line or a later one
      disk_.Faults() = FileFaults{.failWriteAt = failAt, .error = c.error};
      TextWriter writer = files_.CreateText("LISTE.VOK");
      ASSERT_TRUE(writer.IsOpen());
      EXPECT_FALSE(writer.NoRoom());
      const bool written = writer.WriteLine("eins") && writer.WriteLine("zwei");
      EXPECT_FALSE(written && writer.Commit());
      EXPECT_EQ(writer.NoRoom(), c.noRoom);
      EXPECT_EQ(HostNames(), std::vector<std::string>{"LISTE.VOK"});
    }
  }
  EXPECT_EQ(Get("LISTE.VOK"), "alt\r\n");
}

// A real full disk: a small memory disk of its own, mounted where only this test
// sees it. Skipped where the machine lets no test mount one.
TEST(FullDiskTest, AFullDiskIsReportedAsNoRoomAndLeavesTheOldFile) {
  const auto run =
      testing::OnMemoryDisk("256k", [](const std::string& folder, testing::Differences& d) {
        std::ofstream(folder + "/LISTE.VOK") << "alt\r\n";
        HostFileSystem files(folder);
        const int32_t room = files.FreeSpace();
        TextWriter writer = files.CreateText("LISTE.VOK");
        bool written = writer.IsOpen();
        for (int i = 0; written && i < 100'000; ++i)
          written = writer.WriteLine(std::string(200, 'x'));
        const bool committed = written && writer.Commit();
        std::ifstream in(folder + "/LISTE.VOK");
        std::string old((std::istreambuf_iterator<char>(in)), {});
        const int entries = static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
        d.Expect(room > 0 && room <= 256 * 1024,
                 "the free space is " + std::to_string(room) + ", not within the disk's 256 KiB");
        d.Expect(!committed, "the file was committed on a full disk");
        d.Expect(writer.NoRoom(), "the writer does not report too little room");
        d.ExpectEqual(old, std::string("alt\r\n"), "the old file");
        d.ExpectEqual(entries, 1, "files on the disk");
      });
  if (run.result == testing::MemoryDiskResult::NoDisk)
    GTEST_SKIP() << "no memory disk can be mounted here";
  EXPECT_EQ(run.result, testing::MemoryDiskResult::Passed) << run.differences;
}

TEST_F(FileSystemTest, FreeSpaceIsClampedToWhatThePcCanHold) {
  const std::pair<int64_t, int32_t> cases[] = {
      {5000000000, 2147483647},
      {2147483648, 2147483647},
      {2147483647, 2147483647},
      {500, 500},
      {0, 0},
      {-1, -1},
  };
  for (auto [injected, expected] : cases) {
    disk_.SetFreeSpaceOverride(injected);
    EXPECT_EQ(files_.FreeSpace(), expected) << injected;
  }
  disk_.SetFreeSpaceOverride(std::nullopt);
  EXPECT_GE(files_.FreeSpace(), 0);
  EXPECT_LT(HostFileSystem("/no/such/folder").FreeSpace(), 0);
}

// ---- Text files ---------------------------------------------------------------

TEST_F(FileSystemTest, TextLinesEndAtCrLfCrOrLfAndByte26EndsTheFile) {
  const std::string longLine(300, 'x');
  const std::string block(64 * 1024, 'z');  // as much as the reader takes at once
  struct Case {
    std::string bytes;
    std::vector<Text> lines;
  } cases[] = {
      {"", {}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"\r\n", {""}},
      {"A\rB\nC\r\n\nD", {"A", "B", "C", "", "D"}},
      {"A\n\rB\n\r", {"A", "B"}},  // LF CR ends a line as CR LF does
      {"A\n\r\rB\n\r\nC", {"A", "", "B", "", "C"}},
      {"A\r\n\rB", {"A", "", "B"}},
      {"A\r\n\x1a"
       "B\r\n",
       {"A"}},
      {"A\x1a\r\n", {"A"}},
      {"\x1a", {}},
      {"N\0ll\x81"
       "ber\r\n"s,
       {"N\0ll\x81"
        "ber"s}},
      {longLine + "\r\nB", {longLine.substr(0, 255), "B"}},
      {std::string(255, 'y') + "\n", {std::string(255, 'y')}},
      // Line ends where the first read (the longest line and its end) stops.
      {std::string(255, 'w') + "\r\nB", {std::string(255, 'w'), "B"}},
      {std::string(256, 'w') + "\r\nB", {std::string(255, 'w'), "B"}},
      {std::string(256, 'w') + "\n\rB", {std::string(255, 'w'), "B"}},
      {std::string(257, 'w') + "\rB", {std::string(255, 'w'), "B"}},
      // Line ends and byte 26 where one block of the file ends and the next begins.
      {block + "\r\nB", {block.substr(0, 255), "B"}},
      {block + "\n\rB\n\r", {block.substr(0, 255), "B"}},
      {block.substr(1) + "\r\nB", {block.substr(0, 255), "B"}},
      {block + "A\rB\x1a"
               "C\r\n",
       {block.substr(0, 255), "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    Put("T.TXT", c.bytes);
    TextReader reader = files_.OpenText("T.TXT");
    ASSERT_TRUE(reader.IsOpen());
    std::vector<Text> lines;
    while (!reader.Eof() && lines.size() < 10) lines.push_back(reader.ReadLine());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_TRUE(reader.Eof());
  }
}

// Huge files (sparse, so they take no room) are read as far as they are asked for,
// with far less memory than their size: the first line and a record of a 4 GiB file
// that is no vocabulary file, and the first line of a file that is one line of zeros
// (twice the memory allowed; larger would only take longer to read through).
TEST_F(FileSystemTest, AHugeFileIsReadOnlyAsFarAsAsked) {
  if (testing::kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
  Put("HUGE.VOK", "Kein Vokabular\r\n");
  ASSERT_EQ(truncate(Host("HUGE.VOK").c_str(), int64_t{4} << 30), 0);
  Put("ZEROS.VOK", "");
  ASSERT_EQ(truncate(Host("ZEROS.VOK").c_str(), int64_t{512} << 20), 0);
  EXPECT_TRUE(testing::WithinMemoryLimit(256LL << 20, [&] {
    TextReader reader = files_.OpenText("HUGE.VOK");
    const bool firstLine = reader.ReadLine() == "Kein Vokabular" && !reader.Eof();
    const bool record =
        files_.ReadRecord("HUGE.VOK", 192) == "Kein Vokabular\r\n" + std::string(176, '\0');
    TextReader zeros = files_.OpenText("ZEROS.VOK");
    return firstLine && record && zeros.ReadLine() == std::string(255, '\0') && zeros.Eof();
  }));
}

// A line is read no further than its first 255 characters and the one that tells it
// runs on: a reader that stops at a cut line has read no more (the rest stays in the
// pipe), and the rest of the line is passed over only when the next one is asked for.
TEST(TextReader, ALineIsReadOnlyAsFarAsTheLongestLineBeforeItIsKnownToBeCut) {
  const struct {
    size_t length;
    bool cut;
  } cases[] = {{254, false}, {255, false}, {256, true}, {300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string bytes = std::string(c.length, 'x') + "\r\nB\r\n" + std::string(100, 'y');
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    TextReader reader = TextOfDescriptor(ends[0]);
    EXPECT_EQ(reader.ReadLine(), std::string(std::min<size_t>(c.length, 255), 'x'));
    EXPECT_EQ(reader.LineWasCut(), c.cut);
    int unread = 0;
    ASSERT_EQ(ioctl(ends[1], FIONREAD, &unread), 0);
    EXPECT_EQ(unread, static_cast<int>(bytes.size()) - 257) << "the first read takes 257 bytes";
    EXPECT_EQ(reader.ReadLine(), "B");
    EXPECT_FALSE(reader.LineWasCut());
    close(ends[1]);
  }
}

TEST_F(FileSystemTest, OpeningWhatIsNoFileGivesAClosedReader) {
  MkDir("DIR");
  Put("DIR/T.TXT", "x");
  for (const char* path :
       {"MISSING.TXT", "DIR", "D:\\T.TXT", "NOPE\\T.TXT", "*.TXT", "DIR/T.TXT"}) {
    SCOPED_TRACE(path);
    TextReader reader = files_.OpenText(path);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), "");
  }
}

TEST_F(FileSystemTest, AWriterReplacesTheFileOnlyOnCommit) {
  Put("LISTE.VOK", "old\r\n");
  {
    TextWriter writer = files_.CreateText("LISTE.VOK");
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.WriteLine("eins"));
    EXPECT_EQ(Found("*.*"), (std::vector<Text>{"LISTE.VOK"}));  // the temporary stays unseen
    EXPECT_EQ(Get("LISTE.VOK"), "old\r\n");
  }
  EXPECT_EQ(Get("LISTE.VOK"), "old\r\n");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LISTE.VOK"}));

  TextWriter writer = files_.CreateText("LISTE.VOK");
  EXPECT_TRUE(writer.WriteLine("eins"));
  EXPECT_TRUE(writer.WriteLine(""));
  EXPECT_TRUE(
      writer.WriteLine("\x81"
                       "ber"));
  EXPECT_TRUE(writer.Commit());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(writer.WriteLine("late"));
  EXPECT_EQ(Get("LISTE.VOK"),
            "eins\r\n\r\n\x81"
            "ber\r\n");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LISTE.VOK"}));

  MkDir("DIR");
  for (const char* path : {"DIR", "NOPE\\X.TXT", "D:\\X.TXT", "X*.TXT", "DIR\\", "DIR/X.TXT"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(files_.CreateText(path).IsOpen());
  }
}

TEST_F(FileSystemTest, AFailedCreateWriteOrRenameLeavesTheOldFileByteForByte) {
  const std::string old = "alt\r\n\x1a\0z"s;
  struct Case {
    const char* what;
    FileFaults faults;
    bool record;
  } cases[] = {
      {"create", {.failCreateAt = 0}, false},     {"second line", {.failWriteAt = 1}, false},
      {"rename", {.failRenameAt = 0}, false},     {"record create", {.failCreateAt = 0}, true},
      {"record write", {.failWriteAt = 0}, true}, {"record rename", {.failRenameAt = 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("LISTE.VOK", old);
    disk_.Faults() = c.faults;
    bool ok;
    if (c.record) {
      ok = files_.WriteRecord("LISTE.VOK", "neu");
    } else {
      TextWriter writer = files_.CreateText("LISTE.VOK");
      ok = writer.IsOpen() && writer.WriteLine("eins") && writer.WriteLine("zwei") &&
           writer.Commit();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Get("LISTE.VOK"), old);
    EXPECT_EQ(HostNames(), (std::vector<std::string>{"LISTE.VOK"}));
    // The fault hits once; the next attempt succeeds.
    EXPECT_TRUE(files_.WriteRecord("LISTE.VOK", "neu"));
    EXPECT_EQ(Get("LISTE.VOK"), "neu");
  }
}

// A program that ended in the middle of a save left its temporary file; the next
// save into that folder takes it away, but never one of a program still running.
TEST_F(FileSystemTest, ASaveRemovesTheTemporariesOfProgramsThatNoLongerRun) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string stale = ".lexomat-" + std::to_string(ended) + "-3.tmp";
  const std::string running = ".lexomat-" + std::to_string(getppid()) + "-0.tmp";
  const std::string foreign = ".lexomat-notes.tmp";
  for (const std::string& name : {stale, running, foreign}) Put(name, "half");

  TextWriter writer = files_.CreateText("LISTE.VOK");
  ASSERT_TRUE(writer.WriteLine("eins"));
  ASSERT_TRUE(writer.Commit());
  std::vector<std::string> expected = {running, foreign, "LISTE.VOK"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(HostNames(), expected);
}

// ---- Record files, deleting -----------------------------------------------------

TEST_F(FileSystemTest, RecordsAreReadWholeOrNotAtAll) {
  const std::string bytes = "0123\x1a\0\r\n89"s;
  ASSERT_TRUE(files_.WriteRecord("PREFS.DAT", bytes));
  EXPECT_EQ(Get("PREFS.DAT"), bytes);
  EXPECT_EQ(files_.ReadRecord("prefs.dat", 10), bytes);
  EXPECT_EQ(files_.ReadRecord("PREFS.DAT", 4), "0123");
  EXPECT_EQ(files_.ReadRecord("PREFS.DAT", 11), std::nullopt);
  EXPECT_EQ(files_.ReadRecord("MISSING.DAT", 1), std::nullopt);
  ASSERT_TRUE(files_.WriteRecord("PREFS.DAT", "ab"));
  EXPECT_EQ(Get("PREFS.DAT"), "ab");
}

TEST_F(FileSystemTest, DeleteAndExistsConcernFilesOnly) {
  Put("A.TXT", "x");
  MkDir("DIR");
  EXPECT_TRUE(files_.Exists("a.txt"));
  EXPECT_FALSE(files_.Exists("DIR"));
  EXPECT_FALSE(files_.Exists("B.TXT"));
  EXPECT_FALSE(files_.Delete("DIR"));
  EXPECT_FALSE(files_.Delete("B.TXT"));
  EXPECT_TRUE(files_.Delete("A.TXT"));
  EXPECT_FALSE(files_.Exists("A.TXT"));
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"DIR"}));
}

TEST_F(FileSystemTest, CanRemoveTellsWithoutTouchingWhetherDeleteWould) {
  MkDir("VOK");
  Put("VOK/A.VOK", "a");
  Put("VOK/RO.VOK", "r");
  chmod(Host("VOK/RO.VOK").c_str(), 0444);
  EXPECT_TRUE(files_.CanRemove("VOK\\a.vok"));
  EXPECT_FALSE(files_.CanRemove("VOK\\RO.VOK"));
  EXPECT_FALSE(files_.CanRemove("VOK\\B.VOK"));
  EXPECT_FALSE(files_.CanRemove("VOK"));
  chmod(Host("VOK").c_str(), 0555);  // a folder that lets nothing go, even for root
  EXPECT_FALSE(files_.CanRemove("VOK\\A.VOK"));
  chmod(Host("VOK").c_str(), 0755);
  EXPECT_EQ(Get("VOK/A.VOK"), "a");
}

TEST_F(FileSystemTest, HostPathResolvesExistingComponentsCaseInsensitively) {
  MkDir("vok");
  Put("vok/Latein.vok", "x");
  EXPECT_EQ(files_.HostPath("C:\\VOK\\LATEIN.VOK"), Host("vok/Latein.vok"));
  EXPECT_EQ(files_.HostPath("c:\\vok\\neu.txt"), Host("vok/NEU.TXT"));
  EXPECT_EQ(files_.HostPath("LPT1.PRN"), Host("LPT1.PRN"));
  EXPECT_EQ(files_.HostPath("NEU\\A.TXT"), Host("NEU/A.TXT"));
  EXPECT_EQ(files_.HostPath("D:\\A.TXT"), "");
  EXPECT_EQ(files_.HostPath("..\\A.TXT"), "");
}

// ---- SplitFileName -------------------------------------------------------------

TEST(SplitFileNameTest, SplitsAsThePcDoes) {
  struct Case {
    Text path, directory, name, extension;
  } cases[] = {
      {"C:\\VOK\\LATEIN.VOK", "C:\\VOK\\", "LATEIN", ".VOK"},
      {"NEU.TXT.BAK", "", "NEU", ".TXT"},
      {"A:X", "A:", "X", ""},
      {"..\\ABCDEFGHIJ.VOKABEL", "..\\", "ABCDEFGH", ".VOK"},
      {"c:latein.vok", "c:", "latein", ".vok"},
      {"C:\\VOK\\", "C:\\VOK\\", "", ""},
      {"LATEIN", "", "LATEIN", ""},
      {"LATEIN.", "", "LATEIN", "."},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SplitName split = SplitFileName(c.path);
    EXPECT_EQ(split.directory, c.directory);
    EXPECT_EQ(split.name, c.name);
    EXPECT_EQ(split.extension, c.extension);
  }
}

}  // namespace
}  // namespace lexomat::testing
