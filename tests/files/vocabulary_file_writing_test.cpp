// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a vocabulary file: the bytes written and read back, and an old file kept
// whole where the disk runs full, fails or loses the file's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/vocabulary_machine.h"
#include "support/vocabulary_text.h"

namespace lexomat {
namespace {

using testing::CountEntries;
using testing::FileOf;
using testing::Header;
using testing::Listing;
using Machine = testing::VocabularyMachine;

const std::string kLittleSpace = "Es ist doch etwas wenig Platz auf der Diskette!";
const std::string kDiskFault = "Da stimmt doch etwas mit der Diskette nicht !";

// A vocabulary file already on the disk, for a save to replace.
std::string OldFile() {
  return FileOf({"Lexomat by Quendril", "Latein", "", "", "", "alt", "", "Alt", ""});
}

TEST(WriteVocabularyFile, WritesTheExampleByteForByteAndLeavesTheListAlone) {
  Machine m;
  m.run.settings.ExtraCaptions = {"Genitiv", "Geschlecht", ""};
  m.Add("mensa", {"Tisch", "Tafel"});
  m.Add("amicus", {"Freund"});
  m.Fields("amici", "m", "");
  m.run.list.meaningCursor = m.run.list.First()->meanings;
  const VocabularyCursor before = m.run.list;
  const Meaning* const meaningBefore = m.run.list.meaningCursor;

  ASSERT_TRUE(m.Write("C:\\LATEIN.VOK"));
  EXPECT_EQ(m.t.folder.Read("LATEIN.VOK"),
            FileOf({"Lexomat by Quendril", "Latein", "Genitiv", "Geschlecht", "",  //
                    "amicus", "amici", "m", "", "Freund", "",                      //
                    "mensa", "", "Tafel", "Tisch", ""}));
  EXPECT_EQ(m.Message(), "");
  EXPECT_EQ(m.run.list.First(), before.first);
  EXPECT_EQ(m.run.list.current, before.current);
  EXPECT_EQ(m.run.list.meaningCursor, meaningBefore);
}

TEST(VocabularyFile, ExtraFieldsAndLanguageRoundTripAndTheHeapComesBack) {
  Machine m;
  const int64_t startFigure = m.t.heap.FreeBytes();
  m.run.settings.LanguageName = "";
  m.run.settings.ExtraCaptions = {"Genitiv", "", "Genus"};
  m.Add("a0", {"null"});
  m.Add("a1", {"eins"});
  m.Fields("g1", "", "");
  m.Add("a2", {"zwei"});
  m.Fields("g1", "g2", "");
  m.Add("a3", {"drei", "Drei", "dritter"});
  m.Fields("g1", "g2", "g3");
  m.Add("b13", {"Lücke"});
  m.Fields("g1", "", "g3");
  m.Add("b2", {"nur zwei"});
  m.Fields("", "g2", "");
  m.Add("c0", {"leerer Block"});
  m.Fields("", "", "");
  m.Add("zuletzt", {"Ende", "Schluss"});
  ASSERT_TRUE(m.Write("C:\\RUND.VOK"));
  const std::string file = m.t.folder.Read("RUND.VOK");
  EXPECT_NE(file.find(FileOf({"a3", "g1", "g2", "g3", "", "drei", "dritter", ""})),
            std::string::npos);  // the second "Drei" was never stored: same key
  EXPECT_NE(file.find(FileOf({"c0", "", "leerer Block", ""})), std::string::npos);

  m.run.list.Clear();
  m.run.entryCount = 0;
  EXPECT_EQ(m.t.heap.FreeBytes(), startFigure);
  m.run.settings = Settings{};
  ASSERT_TRUE(m.Read("C:\\RUND.VOK"));
  EXPECT_EQ(Listing(m.run.list),
            "a0=null; a1{g1||}=eins; a2{g1|g2|}=zwei; a3{g1|g2|g3}=drei,dritter; "
            "b13{g1|g3|}=Lücke; b2{g2||}=nur zwei; c0=leerer Block; zuletzt=Ende,Schluss");
  EXPECT_EQ(m.run.entryCount, 8);
  EXPECT_EQ(m.run.settings.LanguageName, "");
  EXPECT_EQ(m.run.settings.ExtraCaptions, (std::array<Text, 3>{"Genitiv", "", "Genus"}));
  EXPECT_EQ(m.Message(), "");

  m.run.list.Clear();
  EXPECT_EQ(m.t.heap.FreeBytes(), startFigure);
}

// Too little room: an old file stays byte for byte (a part of a vocabulary never takes
// the place of the whole); a new file holds the complete entries written up to then.
TEST(WriteVocabularyFile, FreeSpaceThresholds) {
  struct Case {
    std::vector<int64_t> freeSpace;  // before writing, then after each entry
    int entriesWritten;              // -1: no file is written
    std::string message;
  };
  const Case cases[] = {
      {{500}, -1, kLittleSpace}, {{-1}, -1, kLittleSpace},  // free space that cannot be told
      {{501, 300, 300}, 3, ""},  {{501, 300, 299}, 2, kLittleSpace}, {{501, 299}, 1, kLittleSpace},
  };
  const std::string entries[] = {FileOf({"a", "", "A", ""}), FileOf({"b", "", "B", ""}),
                                 FileOf({"c", "", "C", ""})};
  for (bool oldFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::PrintToString(c.freeSpace) +
                   (oldFile ? " over an old file" : " new"));
      Machine m;
      for (const char* word : {"a", "b", "c"}) {
        m.Add(word, {std::string(1, static_cast<char>(word[0] - 'a' + 'A'))});
      }
      if (oldFile) m.t.folder.Write("V.VOK", "alt");
      m.t.disk.SetFreeSpaceSequence(c.freeSpace);
      ASSERT_TRUE(m.Write("C:\\V.VOK"));
      std::string expected = oldFile ? "alt" : "";
      if (c.entriesWritten == 3 || (c.entriesWritten >= 0 && !oldFile)) {
        expected = Header();
        for (int i = 0; i < c.entriesWritten; ++i) expected += entries[i];
      }
      EXPECT_EQ(std::filesystem::exists(m.t.folder.File("V.VOK")) ? m.t.folder.Read("V.VOK") : "",
                expected);
      EXPECT_EQ(m.Message(), c.message);
      EXPECT_EQ(CountEntries(m.run.list), 3);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m.t.folder.Path()), {}),
                oldFile || !expected.empty() ? 1 : 0)
          << "a temporary file left behind";
    }
  }
}

TEST(WriteVocabularyFile, AFailedWriteKeepsTheOldFile) {
  struct Case {
    const char* name;
    FileFaults faults;
  };
  const Case cases[] = {
      {"cannot be created", {.failCreateAt = 0}},
      {"the signature", {.failWriteAt = 0}},
      {"within an entry", {.failWriteAt = 7}},
      {"the last line", {.failWriteAt = 12}},
      {"putting it in place", {.failRenameAt = 0}},
      {"no room within an entry", {.failWriteAt = 7, .error = ENOSPC}},
      {"no room when it is put in place", {.failRenameAt = 0, .error = EDQUOT}},
  };
  const std::string old = OldFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    m.Add("neu", {"Neu"});
    m.Add("rex", {"König"});
    m.t.folder.Write("V.VOK", old);
    m.t.disk.Faults() = c.faults;
    ASSERT_TRUE(m.Write("C:\\V.VOK"));
    EXPECT_EQ(m.Message(), c.faults.error == EIO ? kDiskFault : kLittleSpace);
    EXPECT_EQ(m.t.folder.Read("V.VOK"), old);
    // Nothing is left beside it.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(m.t.folder.Path())) ++files;
    EXPECT_EQ(files, 1);
  }
}

// Everything below a host folder, name and bytes ("/" after a folder).
std::vector<std::string> HostTree(const std::string& root) {
  std::vector<std::string> all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = e.path().string().substr(root.size());
    all.push_back(e.is_directory() ? name + "/" : name + "=" + testing::ReadHostFile(e.path()));
  }
  std::sort(all.begin(), all.end());
  return all;
}

// Another program moves the file's folder (or one above it) off the drive just as the
// finished file would take its name there: the file appears nowhere, its temporary
// file goes, an old file stays as it was, and the words are still there to be saved
// on the drive.
TEST(WriteVocabularyFile, AFolderMovedOffTheDriveDuringASaveGetsNothing) {
  struct Case {
    const char* what;
    const char* path;
    const char* oldFile;  // its host name, or empty when there is none
  };
  const Case cases[] = {
      {"a new file", "C:\\SUB\\NEU.VOK", ""},
      {"a file replaced", "C:\\SUB\\V.VOK", "SUB/V.VOK"},
      {"a file in a folder below", "C:\\SUB\\TIEF\\V.VOK", "SUB/TIEF/V.VOK"},
  };
  const std::string old = OldFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m;
    m.Add("neu", {"Neu"});
    testing::TempFolder outside;
    std::filesystem::create_directories(m.t.folder.File("SUB/TIEF"));
    m.t.folder.Write("LATEIN.VOK", old);
    if (*c.oldFile != '\0') m.t.folder.Write(c.oldFile, old);
    const std::vector<std::string> before = HostTree(m.t.folder.Path());
    int moves = 0;
    m.t.disk.BeforeStep([&](DiskHooks::Step step) {
      std::error_code error;
      if (step == DiskHooks::Step::kRename) {
        std::filesystem::rename(m.t.folder.File("SUB"), outside.File("SUB"), error);
        if (!error) ++moves;
      }
    });
    ASSERT_TRUE(m.Write(c.path));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(m.Message(), kDiskFault);
    // What left the drive is as it was when it left.
    std::vector<std::string> moved;
    for (const std::string& entry : before) {
      if (entry.rfind("/SUB", 0) == 0) moved.push_back(entry);
    }
    EXPECT_EQ(HostTree(outside.Path()), moved);
    EXPECT_EQ(m.t.folder.Read("LATEIN.VOK"), old);
    EXPECT_EQ(CountEntries(m.run.list), 1);
    m.t.disk.BeforeStep(nullptr);
    ASSERT_TRUE(m.Write("C:\\NEU.VOK"));
    EXPECT_NE(m.t.folder.Read("NEU.VOK").find("neu"), std::string::npos);
  }
}

}  // namespace
}  // namespace lexomat
