// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practice_run.h"

#include <gtest/gtest.h>

#include <map>

#include "practice_fixture.h"
#include "screen/drawing.h"

namespace lexomat {
namespace {

using testing::Practice;

bool RunPractice(Practice& p, bool fromGerman) {
  return p.t.Run([&] { PracticeRun(p.pc, p.run, p.run.list, fromGerman); });
}

std::string Line(int length, const std::string& left = "", const std::string& right = "") {
  std::string line = left;
  for (int i = 0; i < length; ++i) line += "═";
  return line + right;
}

// The word a question from the foreign language shows on row 9.
std::string AskedWord(const Practice& p) {
  const std::string row = p.t.TextAt(13, 9, 40);
  return row.substr(0, row.find(" ?"));
}

TEST(PracticeRun, AnEmptyListGivesTheMessageAndNoRun) {
  Practice p;
  ASSERT_TRUE(RunPractice(p, true));
  EXPECT_EQ(p.t.TextAt(27, 13, 26), "Keine Vokabeln im Speicher");
  EXPECT_EQ(p.t.timer.Delayed(), 3000);
  EXPECT_TRUE(p.run.inputCancelled);
  EXPECT_FALSE(p.t.Shows("Vokabelabfrage"));
}

TEST(PracticeRun, TheScreenAndTheCountersAfterARightAnswer) {
  Practice p;
  std::map<std::string, std::string> meaning;
  for (const char* word : {"amare", "bellum", "canis", "domus", "equus", "filius", "gladius",
                           "hortus", "ignis", "lupus"}) {
    meaning[word] = std::string("de ") + word;
    p.Add(word, {meaning[word].c_str()});
  }
  p.t.folder.Write("FALSCHE.VOK", "alt");
  const int64_t free = p.t.heap.FreeBytes();
  const VocabularyEntry* mainCurrent = p.run.list.current;
  p.User({
      [&] {
        EXPECT_EQ(p.t.CharAt(16, 1) + p.t.CharAt(64, 1) + p.t.CharAt(16, 3) + p.t.CharAt(64, 3),
                  "╦╦╚╝");
        EXPECT_EQ(p.t.TextAt(24, 2, 32), "Vokabelabfrage Latein -> Deutsch");
        EXPECT_EQ(p.t.ColourAt(24, 2), LightBlue);
        const std::string box = "╔" + Line(24) + "╗";
        EXPECT_EQ(p.t.Row(5), "║" + box + box + box + "║");
        EXPECT_EQ(p.t.Row(7),
                  "║" + Line(24, "╚", "╝") + Line(24, "╚", "╝") + Line(24, "╚", "╝") + "║");
        EXPECT_EQ(
            p.t.Row(6),
            "║║ Vokabelzahl : 10       ║║ Vokabeln übrig : 10    ║║ Fehler : 0             ║║");
        EXPECT_EQ(p.t.ColourAt(4, 6), LightRed);
        EXPECT_EQ(p.t.ColourAt(30, 6), LightRed);
        EXPECT_EQ(p.t.ColourAt(56, 6), LightRed);
        for (int column : {18, 47, 65}) EXPECT_EQ(p.t.ColourAt(column, 6), Cyan) << column;
        EXPECT_EQ(p.t.CharAt(1, 8), "╠");
        EXPECT_EQ(p.t.CharAt(80, 8), "╣");
        EXPECT_EQ(p.t.CharAt(1, 10), "╠");
        EXPECT_EQ(p.t.CharAt(80, 10), "╣");
        EXPECT_EQ(p.t.TextAt(3, 9, 10), "Was heißt ");
        EXPECT_EQ(p.t.ColourAt(3, 9), Magenta);
        EXPECT_EQ(p.t.CharAt(1, 23), "╠");
        EXPECT_EQ(p.t.heap.FreeBytes(), free - 10 * 6);  // the marks
        return meaning[AskedWord(p)] + "\r";
      },
      [&] {
        EXPECT_EQ(p.t.TextAt(47, 6, 6), "9     ");
        EXPECT_EQ(p.t.TextAt(65, 6, 2), "0 ");
        return std::string("\x1b");
      },
      [&] {
        EXPECT_EQ(p.t.TextAt(23, 13, 18), "Fehler         : 0");
        EXPECT_EQ(p.t.TextAt(40, 14, 5), "100% ");
        return std::string(" ");
      },
  });
  ASSERT_TRUE(RunPractice(p, false));
  EXPECT_TRUE(p.run.inputCancelled);
  EXPECT_EQ(p.t.folder.Read("FALSCHE.VOK"), "alt");  // no wrong answer, the old file stays
  EXPECT_EQ(p.t.heap.FreeBytes(), free);
  EXPECT_EQ(p.run.list.current, mainCurrent);
}

TEST(PracticeRun, AWordAnsweredWrongThenRight) {
  Practice p;
  p.Add("domus", {"Haus"});
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(24, 2, 32), "Vokabelabfrage Deutsch -> Latein");
    EXPECT_EQ(p.t.TextAt(3, 9, 17), "Was heißt Haus ? ");
  });
  p.t.keyboard.Type("villa\r");
  p.t.keyboard.Then([&] { EXPECT_EQ(p.t.TextAt(4, 12, 5), "domus"); });
  p.t.keyboard.Type(" ");
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(47, 6, 2), "1 ");
    EXPECT_EQ(p.t.TextAt(65, 6, 1), "1");
  });
  p.t.keyboard.Type("domus\r");
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(23, 13, 18), "Fehler         : 1");
    EXPECT_EQ(p.t.TextAt(40, 14, 3), "50%");
    EXPECT_EQ(p.t.TextAt(40, 15, 16), "ausreichend plus");
    EXPECT_TRUE(p.t.Shows("Drücken Sie eine Taste"));
  });
  p.t.keyboard.Type(" ");
  ASSERT_TRUE(RunPractice(p, true));
  EXPECT_FALSE(p.run.inputCancelled);
  EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
  EXPECT_TRUE(p.PausedOn(0, "FALSCH"));
  EXPECT_TRUE(p.PausedOn(1, "R I C H T I G"));
  EXPECT_EQ(p.t.folder.Read("FALSCHE.VOK"),
            "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\ndomus\r\n\r\nHaus\r\n\r\n");
}

// No room for the wrong-answers file: the old one stays, the user is told, and the
// result comes back for the closing prompt.
TEST(PracticeRun, NoRoomForTheWrongAnswersIsToldAndTheResultComesBack) {
  Practice p;
  p.Add("domus", {"Haus"});
  p.t.folder.Write("FALSCHE.VOK", "alt");
  p.t.disk.SetFreeSpaceOverride(300);
  p.t.keyboard.Type("villa\r domus\r");
  p.t.keyboard.Then([&] {
    // The screen as it stood before the message: the counters of the last question.
    EXPECT_EQ(p.t.TextAt(4, 6, 16), "Vokabelzahl : 1 ");
    EXPECT_EQ(p.t.TextAt(30, 6, 19), "Vokabeln übrig : 1 ");
    EXPECT_EQ(p.t.TextAt(56, 6, 10), "Fehler : 1");
    EXPECT_EQ(p.t.TextAt(23, 13, 18), "Fehler         : 1");
    EXPECT_EQ(p.t.TextAt(40, 15, 16), "ausreichend plus");
    EXPECT_TRUE(p.t.Shows("Drücken Sie eine Taste"));
    EXPECT_TRUE(p.t.Shows("Vokabelabfrage Deutsch -> Latein"));
  });
  p.t.keyboard.Type(" ");
  ASSERT_TRUE(RunPractice(p, true));
  EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
  EXPECT_TRUE(p.PausedOn(2, "Es ist doch etwas wenig Platz auf der Diskette!"));
  EXPECT_EQ(p.t.folder.Read("FALSCHE.VOK"), "alt");
}

// Behind a question of 29 characters the answer field would reach the frame: it ends
// at column 79, scrolls, and still takes the whole answer.
TEST(PracticeRun, AnAnswerBehindALongQuestionStaysInsideTheFrame) {
  const std::string word = "abcdefghijklmnopqrstuvwxyzabc";           // 29 characters
  const std::string meaning = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";  // 35 characters
  Practice p;
  p.Add(word, {meaning.c_str()});
  p.t.keyboard.Type(meaning);
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.Row(9), "║ Was heißt " + word + " ? " + meaning.substr(1) + " ║");
    EXPECT_EQ(p.t.AttributeAt(80, 9), kFrameAttribute);
    EXPECT_EQ(p.t.Row(10), Line(78, "╠", "╣"));
  });
  p.t.keyboard.Type("\r ");
  ASSERT_TRUE(RunPractice(p, false));
  EXPECT_TRUE(p.PausedOn(0, "R I C H T I G"));
  EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
}

TEST(PracticeRun, EscAtTheFirstQuestionCountsNothing) {
  Practice p;
  p.Add("amare", {"lieben"});
  p.Add("domus", {"Haus"});
  const int64_t free = p.t.heap.FreeBytes();
  p.t.keyboard.Type("\x1b");
  ASSERT_TRUE(RunPractice(p, true));
  EXPECT_TRUE(p.run.inputCancelled);
  EXPECT_FALSE(p.t.Shows("Note"));
  EXPECT_EQ(p.t.timer.Delayed(), 0);
  EXPECT_EQ(p.t.heap.FreeBytes(), free);
  EXPECT_EQ(p.t.folder.Read("FALSCHE.VOK"), "");

  // A run cut off anywhere gives its marks back too.
  p.t.keyboard.Type("falsch\r");
  ASSERT_FALSE(RunPractice(p, true));
  EXPECT_EQ(p.t.heap.FreeBytes(), free);
}

TEST(PracticeRun, AWrongExtraFieldTurnsARightAnswerWrongAndTheRunGoesOn) {
  for (const char* extra : {"domi\r", "\x1b"}) {
    Practice p;
    p.run.settings.ExtendedQuery = true;
    p.run.settings.ExtraCaptions = {"Genitiv", "", ""};
    p.Add("domus", {"Haus"});
    p.AddFields("domus", "domus", "", "");
    p.t.keyboard.Type("domus\r");
    p.t.keyboard.Type(extra);
    p.t.keyboard.Type(" ");  // the entry card
    p.t.keyboard.Then([&] { EXPECT_EQ(p.t.TextAt(65, 6, 1), "1") << extra; });
    p.t.keyboard.Type("domus\rdomus\r");
    p.t.keyboard.Then([&] { EXPECT_EQ(p.t.TextAt(40, 13, 1), "1") << extra; });
    p.t.keyboard.Type(" ");
    ASSERT_TRUE(RunPractice(p, true)) << extra;
    EXPECT_FALSE(p.run.inputCancelled) << extra;
    EXPECT_TRUE(p.t.keyboard.ScriptEmpty()) << extra;
    EXPECT_NE(p.t.folder.Read("FALSCHE.VOK").find("domus\r\ndomus\r\n\r\nHaus"), std::string::npos);
  }
}

TEST(PracticeRun, NoExtraQuestionWithoutTheFirstCaption) {
  Practice p;
  p.run.settings.ExtendedQuery = true;
  p.run.settings.ExtraCaptions = {"", "Genus", ""};
  p.Add("domus", {"Haus"});
  p.AddFields("domus", "domus", "f", "");
  p.t.keyboard.Type("domus\r ");
  ASSERT_TRUE(RunPractice(p, true));
  EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
  EXPECT_EQ(p.t.timer.Delayed(), 2000);
}

// Two words of 56 bytes in all; the marks need 2 × 6 bytes on top of the reserve.
TEST(PracticeRun, WithoutMemoryForTheMarksTheRunStillEnds) {
  for (int64_t free : {15012, 15011}) {
    Practice p(56 + free);
    p.Add("amare", {"lieben"});
    p.Add("domus", {"Haus"});
    ASSERT_EQ(p.t.heap.FreeBytes(), free);
    const std::map<std::string, std::string> meaning = {{"amare", "lieben"}, {"domus", "Haus"}};
    auto right = [&] { return meaning.at(AskedWord(p)) + "\r"; };
    p.User({
        [] { return std::string("falsch\r"); },
        [] { return std::string(" "); },  // the entry card
        right,
        right,
        [&] {
          EXPECT_EQ(p.t.TextAt(23, 13, 18), "Fehler         : 1");
          return std::string(" ");
        },
    });
    ASSERT_TRUE(RunPractice(p, false)) << free;
    EXPECT_FALSE(p.run.inputCancelled);
    EXPECT_EQ(p.t.folder.Read("FALSCHE.VOK").empty(), free == 15011) << free;
    EXPECT_EQ(p.t.heap.FreeBytes(), free);
  }
}

TEST(PickNextWord, PicksOnlyWordsNotYetRightAtTheStatedPace) {
  struct Case {
    int entries;
    int answeredRight;  // every second entry from the first, up to this many
    double meanSteps;   // the average the draw modulo 200 gives
  } cases[] = {
      {1, 0, 2},     {10, 0, 11},      {10, 3, 8.0 * 10 / 7},
      {199, 0, 200}, {200, 0, 201},    {201, 0, 101},
      {399, 0, 200}, {1000, 0, 200.2}, {1000, 500, 2 * 501.0 / 3},
  };
  for (const Case& c : cases) {
    Practice p;
    p.t.random.Seed(1992);
    for (int i = 0; i < c.entries; ++i) {
      const std::string number = std::to_string(10000 + i);  // five digits: list order
      p.Add("w" + number, {"m"});
    }
    AnswerMarks marks(p.t.heap, p.run.list, p.run.entryCount);
    ASSERT_NE(marks.First(), nullptr);
    std::map<const VocabularyEntry*, int> picks;
    std::map<const VocabularyEntry*, bool> right;
    int index = 0;
    const VocabularyEntry* e = p.run.list.First();
    for (AnswerMark* m = marks.First(); m != nullptr; m = m->next, e = e->next, ++index) {
      m->answeredRight = index % 2 == 0 && index / 2 < c.answeredRight;
      right[e] = m->answeredRight;
    }
    PracticeCursor cursor{p.run.list, marks.First(), marks.First()};
    cursor.list.current = cursor.list.first;
    const uint32_t remaining = uint32_t(c.entries - c.answeredRight);
    const int kPicks = 10000;
    uint64_t steps = 0;
    for (int pick = 0; pick < kPicks; ++pick) {
      steps += PickNextWord(p.pc, cursor, remaining);
      ++picks[cursor.list.current];
      ASSERT_EQ(cursor.mark->answeredRight, right[cursor.list.current]);
    }
    size_t picked = 0;
    for (const auto& [entry, isRight] : right) {
      if (isRight) {
        EXPECT_EQ(picks[entry], 0) << c.entries;
      }
      picked += picks[entry] > 0;
    }
    EXPECT_EQ(picked, size_t(remaining)) << c.entries << " entries";
    const double mean = double(steps) / kPicks;
    EXPECT_NEAR(mean, c.meanSteps, c.meanSteps * 0.1)
        << c.entries << " entries, " << c.answeredRight << " right";
  }
}

}  // namespace
}  // namespace lexomat
