#include "practice/wrong_answers.h"

#include <gtest/gtest.h>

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
  void Write() { WriteWrongAnswers(pc, run, marks->First(), run.list); }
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
      {"", "C:\\VOK", "FALSCHE.VOK"},  // the root of the current drive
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

TEST(WriteWrongAnswers, ADiskThatFillsUpOrFailsKeepsEveryEntryWhole) {
  struct Case {
    const char* marks;
    std::vector<int64_t> freeSpace;  // one figure for each time it is asked
    FileFaults faults;
    std::string file;
  } cases[] = {
      // 300 bytes or less before the header: the old file stays (an empty one could
      // not be read again).
      {"WWW", {300}, {}, "alt"},
      {"WWW", {-1}, {}, "alt"},
      {"WWW", {301, 301, 300}, {}, kHeader + kAmare},
      {"WWW", {301, 301, 301, 300}, {}, kHeader + kAmare + kDomus},
      {"--W", {301, 301, 301, 300}, {}, kHeader},  // asked before every entry
      {"WWW", {301}, {}, kHeader + kAmare + kDomus + kLupus},
      {"WWW", {}, {.failCreateAt = 0}, "alt"},
      {"WWW", {}, {.failWriteAt = 3}, "alt"},
      {"WWW", {}, {.failWriteAt = 9}, "alt"},
      {"WWW", {}, {.failRenameAt = 0}, "alt"},
  };
  for (const Case& c : cases) {
    WrongAnswers w(c.marks);
    w.t.folder.Write("FALSCHE.VOK", "alt");
    if (!c.freeSpace.empty()) w.t.files.SetFreeSpaceSequence(c.freeSpace);
    w.t.files.Faults() = c.faults;
    w.Write();
    EXPECT_EQ(w.t.folder.Read("FALSCHE.VOK"), c.file)
        << c.marks << " " << (c.freeSpace.empty() ? 0 : c.freeSpace[0]);
    EXPECT_TRUE(w.Silent());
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
