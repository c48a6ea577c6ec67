// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program replaces, walked through every point at which the disk can
// let it down: the old file stays as it was (or, where the disk fills up between
// entries, gives way to a valid file of complete entries), the user hears of it where
// the program speaks, nothing is left beside it, and the vocabulary in memory is the
// same as before.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/vocabulary_file.h"
#include "host/host_file_system.h"
#include "practice/practice_run.h"
#include "practice/wrong_answers.h"
#include "state/preferences.h"
#include "state/settings.h"
#include "support/test_pc.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

using testing::TestPc;

const std::string kLittleSpace = "Es ist doch etwas wenig Platz auf der Diskette!";
const std::string kDiskFault = "Da stimmt doch etwas mit der Diskette nicht !";

constexpr int64_t kPlenty = 1'000'000;

// The vocabulary every walk writes, as the file holds it in list order.
const std::string kHeader = "Lexomat by Quendril\r\nLatein\r\nGenitiv\r\nGenus\r\n\r\n";
const std::vector<std::string> kEntries = {
    "amare\r\n\r\ngern haben\r\nlieben\r\n\r\n",
    "domus\r\ndomus\r\nf\r\n\r\nHaus\r\n\r\n",
    "lupus\r\n\r\nWolf\r\n\r\n",
};
const std::string kOldVocabulary =
    "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\nalt\r\n\r\nAlt\r\n\r\n";

std::string AllEntries() {
  std::string bytes;
  for (const std::string& entry : kEntries) bytes += entry;
  return bytes;
}

// A test PC holding the vocabulary, with plenty of room on the disk.
struct Walk {
  Walk() {
    run.startDirectory = "C:\\";
    run.settings.ExtraCaptions = {"Genitiv", "Genus", ""};
    Add("amare", {"lieben", "gern haben"});
    Add("domus", {"Haus"});
    SetExtraFields(t.heap, *run.list.current, "domus", "f", "");
    Add("lupus", {"Wolf"});
    t.disk.SetFreeSpaceOverride(kPlenty);
  }
  ~Walk() { marks.reset(); }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  void Add(const char* word, std::initializer_list<const char*> meanings) {
    InsertWord(t.heap, run.list, run.entryCount, word);
    for (const char* meaning : meanings) AddMeaning(t.heap, run.list, meaning);
  }

  // Everything of the vocabulary in memory that a write must leave alone.
  std::string Memory() const {
    std::string out = std::to_string(run.entryCount) + " entries, " +
                      std::to_string(t.heap.FreeBytes()) + " bytes free, current " +
                      (run.list.current ? run.list.current->word : "-") + ":";
    for (const VocabularyEntry* e = run.list.First(); e != nullptr; e = e->next) {
      out += " " + e->word + "{" + GetExtraField(*e, 1) + "|" + GetExtraField(*e, 2) + "|" +
             GetExtraField(*e, 3) + "}=";
      for (const Meaning* m = e->meanings; m != nullptr; m = m->next) out += m->text + ",";
    }
    return out;
  }

  // What the user was told: the message, "" when nothing was shown at all.
  std::string Said() const {
    if (t.timer.Delayed() == 0) {
      for (int row = 1; row <= TextScreen::kRows; ++row)
        if (t.Row(row) != std::string(TextScreen::kColumns, ' ')) return "<screen drawn>";
      return "";
    }
    EXPECT_EQ(t.timer.Delayed(), 3000);
    const std::string row = t.TextAt(2, 13, 78);
    const size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
    return first == std::string::npos ? "<pause without message>"
                                      : row.substr(first, last - first + 1);
  }

  // The names in the host folder, hidden ones too.
  std::vector<std::string> HostNames() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.folder.Path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TestPc t;
  RunState run{t.heap};
  std::optional<AnswerMarks> marks;
};

// One file the program replaces and how it behaves.
struct Subject {
  std::string hostName;  // the file on the host, there before the walk
  std::string oldBytes;
  std::string newBytes;  // what a fault-free write leaves
  std::function<void(Walk&)> prepare, write;
  std::string failMessage;  // on a failed create, write or rename
  // How often the write asks for the free space when nothing is short.
  int freeSpaceQuestions;
};

// Runs the write on a fresh machine; the faults are set just before it.
struct Outcome {
  std::string file, said;
  std::vector<std::string> names;
  FileFaults faults;
};

Outcome RunWrite(const Subject& s, const std::function<void(Walk&)>& inject) {
  Walk w;
  w.t.folder.Write(s.hostName, s.oldBytes);
  if (s.prepare) s.prepare(w);
  const std::string before = w.Memory();
  inject(w);
  EXPECT_TRUE(w.t.Run([&] { s.write(w); }));
  EXPECT_EQ(w.Memory(), before);
  return {w.t.folder.Read(s.hostName), w.Said(), w.HostNames(), w.t.disk.Faults()};
}

// Each kind of fault at every count from the first operation of its kind up to the
// count of a fault-free write, at which the write goes through.
void WalkFaults(const Subject& s) {
  const Outcome clean = RunWrite(s, [](Walk& w) { w.t.disk.Faults() = FileFaults{}; });
  ASSERT_EQ(clean.file, s.newBytes);
  ASSERT_EQ(clean.said, "");
  ASSERT_EQ(clean.names, std::vector<std::string>{s.hostName});
  ASSERT_GT(clean.faults.writes, 0);

  struct Kind {
    const char* name;
    int FileFaults::*failAt;
    int count;
  } kinds[] = {
      {"create", &FileFaults::failCreateAt, clean.faults.creates},
      {"write", &FileFaults::failWriteAt, clean.faults.writes},
      {"rename", &FileFaults::failRenameAt, clean.faults.renames},
  };
  for (const Kind& kind : kinds) {
    for (int k = 0; k <= kind.count; ++k) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(k));
      const Outcome o = RunWrite(s, [&](Walk& w) {
        w.t.disk.Faults() = FileFaults{};
        w.t.disk.Faults().*kind.failAt = k;
      });
      const bool failed = k < kind.count;
      EXPECT_EQ(o.file, failed ? s.oldBytes : s.newBytes);
      EXPECT_EQ(o.said, failed ? s.failMessage : "");
      EXPECT_EQ(o.names, std::vector<std::string>{s.hostName});
    }
  }
}

// The free space answering too little, or that it cannot be told, at each question
// in turn, until the write asks no more.
void WalkFreeSpace(const Subject& s, const std::string& spaceMessage) {
  for (int64_t low : {int64_t{0}, int64_t{-1}}) {
    const int questions = s.freeSpaceQuestions;
    for (int question = 0; question <= questions; ++question) {
      SCOPED_TRACE("free space " + std::to_string(low) + " at question " +
                   std::to_string(question));
      const Outcome o = RunWrite(s, [&](Walk& w) {
        std::vector<int64_t> figures(question, kPlenty);
        figures.push_back(low);
        w.t.disk.SetFreeSpaceSequence(figures);
      });
      EXPECT_EQ(o.names, std::vector<std::string>{s.hostName});
      if (question == questions) {  // the write asked no more
        EXPECT_EQ(o.file, s.newBytes);
        EXPECT_EQ(o.said, "");
        continue;
      }
      // A part of a vocabulary never takes the place of a whole one.
      EXPECT_EQ(o.file, s.oldBytes);
      EXPECT_EQ(o.said, spaceMessage);
    }
  }
}

Subject SavedVocabulary() {
  return {
      .hostName = "V.VOK",
      .oldBytes = kOldVocabulary,
      .newBytes = kHeader + AllEntries(),
      .prepare = nullptr,
      .write = [](Walk& w) { WriteVocabularyFile(w.t.pc, w.run, w.run.list, "C:\\V.VOK"); },
      .failMessage = kDiskFault,
      // Before the start, then after each entry that another follows.
      .freeSpaceQuestions = 3,
  };
}

// Every word answered wrong; the old file keeps the case the user gave its name.
Subject WrongAnswersFile() {
  return {
      .hostName = "Falsche.vok",
      .oldBytes = kOldVocabulary,
      .newBytes = kHeader + AllEntries(),
      .prepare =
          [](Walk& w) {
            w.marks.emplace(w.t.heap, w.run.list, w.run.entryCount);
            for (AnswerMark* m = w.marks->First(); m != nullptr; m = m->next)
              m->answeredWrong = true;
          },
      .write = [](Walk& w) { WriteWrongAnswers(w.t.pc, w.run, w.marks->First(), w.run.list); },
      .failMessage = "",
      // Before the header, then before each entry.
      .freeSpaceQuestions = 4,
  };
}

Subject PreferencesFile() {
  Settings old;
  old.LanguageName = "Englisch";
  old.VocabularyPath = "C:\\VOK";
  Settings current;
  current.ExtraCaptions = {"Genitiv", "Genus", ""};
  return {
      .hostName = "LEXOMAT2.PRE",
      .oldBytes = EncodeSettings(old),
      .newBytes = EncodeSettings(current),
      .prepare = nullptr,
      .write = [](Walk& w) { WritePreferences(w.t.pc, w.run.startDirectory, w.run.settings); },
      .failMessage = "",
      .freeSpaceQuestions = 0,  // the record is written without asking for room
  };
}

TEST(FaultWalk, SavingAVocabularyOverAnOldFile) {
  const Subject s = SavedVocabulary();
  WalkFaults(s);
  // Too little room at any point keeps the old file, and the user is told.
  WalkFreeSpace(s, kLittleSpace);
}

TEST(FaultWalk, TheWrongAnswersFileOverAnOldOne) {
  const Subject s = WrongAnswersFile();
  WalkFaults(s);
  // Too little room at any point keeps the old file; the file itself says nothing
  // (the practice run tells the user).
  WalkFreeSpace(s, "");
}

TEST(FaultWalk, ThePreferencesFileOverAnOldOne) {
  const Subject s = PreferencesFile();
  WalkFaults(s);
  // Writing the record asks nothing of the free space: a full disk shows as a
  // failed write, which the walk above covers.
  const Outcome o = RunWrite(s, [](Walk& w) { w.t.disk.SetFreeSpaceOverride(-1); });
  EXPECT_EQ(o.file, s.newBytes);
  // A disk without room for it: the old record stays, and the user is told.
  const Outcome full = RunWrite(
      s, [](Walk& w) { w.t.disk.Faults() = FileFaults{.failWriteAt = 0, .error = ENOSPC}; });
  EXPECT_EQ(full.file, s.oldBytes);
  EXPECT_EQ(full.said, kLittleSpace);
  EXPECT_EQ(full.names, std::vector<std::string>{s.hostName});
}

// A file that cannot even be made for want of room (a disk without a free inode, or
// a quota of files used up) is no room like a full disk: the old file stays and the
// user hears of room, not of a faulty disk.
TEST(FaultWalk, NoRoomToMakeTheFileIsNoRoom) {
  const struct {
    const char* name;
    Subject subject;
  } subjects[] = {{"vocabulary", SavedVocabulary()}, {"preferences", PreferencesFile()}};
  for (const auto& s : subjects) {
    for (int error : {ENOSPC, EDQUOT, EIO}) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(error));
      const Outcome o = RunWrite(s.subject, [error](Walk& w) {
        w.t.disk.Faults() = FileFaults{.failCreateAt = 0, .error = error};
      });
      EXPECT_EQ(o.file, s.subject.oldBytes);
      EXPECT_EQ(o.names, std::vector<std::string>{s.subject.hostName});
      EXPECT_EQ(o.said, error == EIO ? s.subject.failMessage : kLittleSpace);
    }
  }
}

// ---- A process killed while writing ----------------------------------------------

// Writes lines without end into the file through the file services, never finishing.
[[noreturn]] void WriteForever(const std::string& hostRoot, const Text& path) {
  HostFileSystem files(hostRoot);
  TextWriter file = files.CreateText(path);
  const Text line = "vocabulum\r\n\r\nWort\r\n\r\n" + std::string(200, 'x');
  // Bounded, so that a parent that never kills does not fill the disk.
  for (int i = 0; i < 200'000 && file.WriteLine(line); ++i) {
  }
  pause();
  _exit(0);
}

// The size of the largest hidden temporary file in the folder, -1 when there is none.
int64_t TemporarySize(const std::string& folder) {
  int64_t size = -1;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(".") && e.is_regular_file()) {
      std::error_code error;
      const auto bytes = std::filesystem::file_size(e.path(), error);
      if (!error) size = std::max(size, static_cast<int64_t>(bytes));
    }
  }
  return size;
}

TEST(FaultWalk, AProcessKilledWhileWritingNeverLeavesAHalfFile) {
  for (bool oldFileThere : {true, false}) {
    SCOPED_TRACE(oldFileThere ? "over an old file" : "a new file");
    TestPc t;
    if (oldFileThere) t.folder.Write("BIG.VOK", kOldVocabulary);
    t.folder.Write("OTHER.VOK", kOldVocabulary);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(t.folder.Path(), "C:\\BIG.VOK");

    // Wait until the temporary file holds several blocks, then kill mid-way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (TemporarySize(t.folder.Path()) < 512 * 1024 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const int64_t writtenWhenKilled = TemporarySize(t.folder.Path());
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_GE(writtenWhenKilled, 512 * 1024) << "the child never got going";

    if (oldFileThere) {
      EXPECT_EQ(t.folder.Read("BIG.VOK"), kOldVocabulary);
    } else {
      EXPECT_FALSE(std::filesystem::exists(t.folder.File("BIG.VOK")));
    }
    // The leftover temporary file stays out of sight of a program started later.
    HostFileSystem later(t.folder.Path());
    std::vector<std::string> seen;
    for (const DirectoryEntry& e : later.Search("*.*", FileAttr::Any)) seen.push_back(e.name);
    std::sort(seen.begin(), seen.end());
    const std::vector<std::string> expected = oldFileThere
                                                  ? std::vector<std::string>{"BIG.VOK", "OTHER.VOK"}
                                                  : std::vector<std::string>{"OTHER.VOK"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(later.Exists("C:\\BIG.VOK"), oldFileThere);
  }
}

}  // namespace
}  // namespace lexomat
