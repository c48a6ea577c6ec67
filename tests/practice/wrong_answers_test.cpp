// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/wrong_answers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "practice_fixture.h"

namespace lexomat {
namespace {

using testing::Practice;

const std::string kHeader = "Lexomat by Quendril\r\nLatein\r\nGenitiv\r\nGenus\r\n\r\n";
const std::string kAmare = "amare\r\n\r\ngern haben\r\nlieben\r\n\r\n";
const std::string kDomus = "domus\r\ndomus\r\nf\r\n\r\nHaus\r\n\r\n";
const std::string kLupus = "lupus\r\n\r\nWolf\r\n\r\n";

// Three words; marks says for each in list order: W answered wrong, R right, B both
// (wrong, then right), - not answered.
struct WrongAnswers : Practice {
  explicit WrongAnswers(const std::string& answers) {
    run.settings.ExtraCaptions = {"Genitiv", "Genus", ""};
    Add("amare", {"lieben", "gern haben"});
    Add("domus", {"Haus"});
    AddFields("domus", "domus", "f", "");
    Add("lupus", {"Wolf"});
    marks.emplace(t.heap, run.list, run.entryCount);
    AnswerMark* mark = marks->First();
    for (char answer : answers) {
      mark->answeredWrong = answer == 'W' || answer == 'B';
      mark->answeredRight = answer == 'R' || answer == 'B';
      mark = mark->next;
    }
  }
  bool Write() { return WriteWrongAnswers(pc, run, marks->First(), run.list); }
  bool Silent() const {
    for (int row = 1; row <= 25; ++row)
      if (t.Row(row) != std::string(80, ' ')) return false;
    return t.timer.Delayed() == 0;
  }

  std::optional<AnswerMarks> marks;  // built once the words are there
};

TEST(WriteWrongAnswers, OnlyTheWordsAnsweredWrongInListOrder) {
  struct Case {
    const char* marks;
    std::string file;
  } cases[] = {
      {"-B-", kHeader + kDomus},
      {"WRW", kHeader + kAmare + kLupus},
  };
  for (const Case& c : cases) {
    WrongAnswers w(c.marks);
    w.Write();
    EXPECT_EQ(w.t.folder.Read("FALSCHE.VOK"), c.file) << c.marks;
    EXPECT_TRUE(w.Silent());
  }
}

TEST(WriteWrongAnswers, InTheVocabularyPath) {
  struct Case {
    const char* path;
    const char* currentDirectory;
    const char* hostFile;
  } cases[] = {
      {"C:\\VOK", "C:\\", "VOK/FALSCHE.VOK"},
      {"C:\\VOK\\", "C:\\", "VOK/FALSCHE.VOK"},
      {"C:\\", "C:\\VOK", "FALSCHE.VOK"},
      {"", "C:\\VOK", "FALSCHE.VOK"},    // the root of the current drive
      {"C:", "C:\\VOK", "FALSCHE.VOK"},  // the drive's root, not its current folder
  };
  for (const Case& c : cases) {
    WrongAnswers w("W--");
    std::filesystem::create_directory(w.t.folder.File("VOK"));
    ASSERT_TRUE(w.t.files.ChangeDirectory(c.currentDirectory));
    w.run.settings.VocabularyPath = c.path;
    w.Write();
    EXPECT_EQ(w.t.folder.Read(c.hostFile), kHeader + kAmare) << c.path;
    EXPECT_EQ(w.t.files.CurrentDirectory(), c.currentDirectory) << c.path;
  }
}

// Too little room keeps an old file byte for byte and says so through the result; a
// new file holds the header and the complete entries. Other faults keep the old file
// in silence.
TEST(WriteWrongAnswers, ADiskThatFillsUpOrFailsKeepsEveryEntryWhole) {
  struct Case {
    const char* marks;
    std::vector<int64_t> freeSpace;  // one figure for each time it is asked
    FileFaults faults;
    std::string newFile;  // what is written where there was none
    bool whole;           // it replaces an old file too
    bool room;            // the result
  } cases[] = {
      // 300 bytes or less before the header: no file (an empty one could not be read).
      {"WWW", {300}, {}, "", false, false},
      {"WWW", {-1}, {}, "", false, false},
      {"WWW", {301, 301, 300}, {}, kHeader + kAmare, false, false},
      {"WWW", {301, 301, 301, 300}, {}, kHeader + kAmare + kDomus, false, false},
      {"--W", {301, 301, 301, 300}, {}, kHeader, false, false},  // asked before every entry
      {"WWW", {301}, {}, kHeader + kAmare + kDomus + kLupus, true, true},
      {"WWW", {}, {.failCreateAt = 0}, "", false, true},
      {"WWW", {}, {.failWriteAt = 3}, "", false, true},
      {"WWW", {}, {.failWriteAt = 9}, "", false, true},
      {"WWW", {}, {.failRenameAt = 0}, "", false, true},
      {"WWW", {}, {.failWriteAt = 3, .error = ENOSPC}, "", false, false},
      // No file can be made for want of inodes: that is no room too.
      {"WWW", {}, {.failCreateAt = 0, .error = ENOSPC}, "", false, false},
      {"WWW", {}, {.failCreateAt = 0, .error = EDQUOT}, "", false, false},
  };
  for (bool oldFile : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.marks) + " " +
                   (c.freeSpace.empty() ? "" : std::to_string(c.freeSpace[0])) +
                   (oldFile ? " over an old file" : " new"));
      WrongAnswers w(c.marks);
      if (oldFile) w.t.folder.Write("FALSCHE.VOK", "alt");
      if (!c.freeSpace.empty()) w.t.disk.SetFreeSpaceSequence(c.freeSpace);
      w.t.disk.Faults() = c.faults;
      EXPECT_EQ(w.Write(), c.room);
      const std::string expected = oldFile && !c.whole ? "alt" : c.newFile;
      EXPECT_EQ(std::filesystem::exists(w.t.folder.File("FALSCHE.VOK"))
                    ? w.t.folder.Read("FALSCHE.VOK")
                    : "",
                expected);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w.t.folder.Path()), {}),
                expected.empty() ? 0 : 1)
          << "a temporary file left behind";
      EXPECT_TRUE(w.Silent());
    }
  }
}

TEST(WriteWrongAnswers, AFolderThatIsNotThereIsPassedOverInSilence) {
  WrongAnswers w("WWW");
  w.run.settings.VocabularyPath = "C:\\NIX";
  w.Write();
  EXPECT_TRUE(w.Silent());
  EXPECT_FALSE(std::filesystem::exists(w.t.folder.File("NIX")));
}

}  // namespace
}  // namespace lexomat
