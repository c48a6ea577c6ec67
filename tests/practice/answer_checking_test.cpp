// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/answer_checking.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "practice_fixture.h"
#include "screen/drawing.h"
#include "support/code_page_text.h"

namespace lexomat {
namespace {

using testing::Practice;

// The letters are spaced as they stand in the box, so PausedOn finds it in a recorded pause only
// when spelled the same way.
constexpr const char* kRight = "R I C H T I G";

// Each pair gets its own Practice, so the pause count and the delay belong to one answer alone.
TEST(AskMeanings, LetterCaseAndUmlautsDoNotMatter) {
  struct Case {
    const char* meaning;
    const char* answer;
  } cases[] = {
      {"Haus", "haus"}, {"Haus", "HAUS"}, {"Haus", "Haus"}, {"Über", "über"}, {"über", "ÜBER"}};
  for (const Case& c : cases) {
    Practice p;
    p.Add("domus", {c.meaning});
    p.t.keyboard.TypeText(c.answer);
    p.t.keyboard.Type("\r");
    Verdict verdict;
    ASSERT_TRUE(p.t.Run([&] { verdict = AskMeanings(p.pc, p.run, p.run.list); })) << c.answer;
    EXPECT_TRUE(verdict.correct) << c.answer;
    // The comparison folds the letters but the verdict hands back what was typed: for the stored
    // "Haus" and the answer "HAUS" it holds "HAUS".
    EXPECT_EQ(Utf8(verdict.answer), c.answer);
    ASSERT_EQ(p.pauses.size(), 1u);
    EXPECT_EQ(p.t.timer.Delayed(), 2000);
  }
}

TEST(AskMeanings, TheQuestionRowAndTheRightBox) {
  Practice p;
  p.Add("domus", {"Haus"});
  // Then puts a check into the key script: it runs once the keys queued before it are used up,
  // here while the first question waits for input.
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(13, 9, 9), "domus ?  ");
    EXPECT_EQ(p.t.ColourAt(13, 9), LightCyan);
    // "domus ?" takes columns 13 to 19 and the blank column 20, which leaves 21 for the first
    // typed character.
    EXPECT_EQ(p.t.screen.CursorColumn(), 21);  // one blank behind the question mark
  });
  p.t.keyboard.Type("\r");  // an empty answer only asks again
  p.t.keyboard.Type("haus\r");
  ASSERT_TRUE(p.t.Run([&] { AskMeanings(p.pc, p.run, p.run.list); }));
  // The empty answer made no pause of its own; only "haus" did.
  ASSERT_EQ(p.pauses.size(), 1u);
  // PauseText reads the screen as it stood during a pause, TextAt as it is now. The box is 17
  // wide, columns 32 to 48 in rows 11 to 13, so its last three characters start at column 46.
  EXPECT_EQ(p.PauseText(0, 32, 11, 3), "╔══");
  EXPECT_EQ(p.PauseText(0, 32, 12, 17), "║ R I C H T I G ║");
  EXPECT_EQ(p.PauseText(0, 46, 13, 3), "══╝");
  EXPECT_EQ(p.t.TextAt(32, 11, 17), std::string(17, ' '));  // the box is gone again
}

// With AskAllMeanings set, the same word is asked again until each of its meanings has been given.
// A repeated one gets the right box with a remark, but brings the end no nearer.
TEST(AskMeanings, AllMeaningsOneAfterTheOther) {
  Practice p;
  p.run.settings.AskAllMeanings = true;
  p.Add("amare", {"lieben", "gern haben"});
  // Despite its name this holds the bytes still free once the entry is stored; the same figure
  // must come back when the question is over.
  const int64_t used = p.t.heap.FreeBytes();
  p.t.keyboard.Type("lieben\r");
  p.t.keyboard.Then([&] {
    // "amare ? " is 8 characters and 32 blanks make up the 40: the first answer has been wiped
    // before the second is typed.
    EXPECT_EQ(p.t.TextAt(13, 9, 40), "amare ? " + std::string(32, ' '));
    EXPECT_LT(p.t.heap.FreeBytes(), used);  // the pending meanings come from the heap
  });
  // The capitals show that a repetition is recognised by the folded key and not by the exact
  // spelling.
  p.t.keyboard.Type("LIEBEN\r");
  p.t.keyboard.Type("gern haben\r");
  Verdict verdict;
  ASSERT_TRUE(p.t.Run([&] { verdict = AskMeanings(p.pc, p.run, p.run.list); }));
  EXPECT_TRUE(verdict.correct);
  // One pause for each answer: "lieben", its repetition and "gern haben".
  ASSERT_EQ(p.pauses.size(), 3u);
  EXPECT_TRUE(p.PausedOn(0, kRight));
  EXPECT_FALSE(p.PausedOn(0, "Aber das hatten wir schon"));
  EXPECT_TRUE(p.PausedOn(1, kRight));
  EXPECT_TRUE(p.PausedOn(1, "Aber das hatten wir schon"));
  EXPECT_FALSE(p.PausedOn(2, "Aber das hatten wir schon"));
  // The remark of the second pause stood in row 14 and must not outlast it.
  EXPECT_EQ(p.t.TextAt(25, 14, 31), std::string(31, ' '));
  EXPECT_EQ(p.t.heap.FreeBytes(), used);
}

// One wrong answer ends the question at once, whatever was right before it, and the verdict
// carries that wrong answer.
TEST(AskMeanings, AWrongMeaningAfterARightOneMakesTheWordWrong) {
  Practice p;
  p.run.settings.AskAllMeanings = true;
  p.Add("amare", {"lieben", "gern haben"});
  const int64_t used = p.t.heap.FreeBytes();
  p.t.keyboard.Type("lieben\r");
  p.t.keyboard.Type("hassen\r");
  p.t.keyboard.Then([&] {  // the whole entry stands until a key is pressed
    EXPECT_EQ(p.t.TextAt(4, 12, 5), "amare");
    EXPECT_TRUE(p.t.Shows("gern haben"));
    EXPECT_TRUE(p.t.Shows("lieben"));
    // The FALSCH message belongs to the pause before; by the time the entry is shown it has been
    // removed.
    EXPECT_FALSE(p.t.Shows("FALSCH"));
  });
  // This key closes the entry. Scripts for a wrong answer need such an extra key after the Enter.
  p.t.keyboard.Type(" ");
  Verdict verdict;
  ASSERT_TRUE(p.t.Run([&] { verdict = AskMeanings(p.pc, p.run, p.run.list); }));
  EXPECT_FALSE(verdict.correct);
  EXPECT_EQ(verdict.answer, "hassen");
  // Pause 0 was the right box for "lieben", so the wrong answer is pause 1.
  EXPECT_TRUE(p.PausedOn(1, "FALSCH, die richtige Antwort ist :"));
  // Columns 2 to 79 are the inside of the screen's frame; the entry must leave nothing behind
  // there.
  for (int row = 11; row <= 21; ++row) EXPECT_EQ(p.t.TextAt(2, row, 78), std::string(78, ' '));
  // The copy of the pending meanings is given back on this way out too, although "gern haben" was
  // still in it.
  EXPECT_EQ(p.t.heap.FreeBytes(), used);
}

// Either meaning ends the question with a single answer, so the order in which they were added
// does not matter.
TEST(AskMeanings, WithoutAskAllMeaningsAnyOneMeaningIsEnough) {
  for (const char* answer : {"lieben\r", "gern haben\r"}) {
    Practice p;
    p.Add("amare", {"lieben", "gern haben"});
    p.t.keyboard.Type(answer);
    Verdict verdict;
    ASSERT_TRUE(p.t.Run([&] { verdict = AskMeanings(p.pc, p.run, p.run.list); })) << answer;
    EXPECT_TRUE(verdict.correct) << answer;
  }
}

// The entry takes all 44 bytes of the heap: no room to copy its meanings.
TEST(AskMeanings, WithoutMemoryForTheCopyOneMeaningIsEnough) {
  Practice p(44);
  p.run.settings.AskAllMeanings = true;
  p.Add("amare", {"lieben", "gern haben"});
  // This guards the premise of the test: with bytes to spare the copy might succeed, and the
  // fallback would not be reached.
  ASSERT_EQ(p.t.heap.FreeBytes(), 0);
  // One answer is scripted although the setting asks for all: without the copy the question falls
  // back to accepting any one meaning.
  p.t.keyboard.Type("lieben\r");
  Verdict verdict;
  ASSERT_TRUE(p.t.Run([&] { verdict = AskMeanings(p.pc, p.run, p.run.list); }));
  EXPECT_TRUE(verdict.correct);
  EXPECT_EQ(p.t.heap.FreeBytes(), 0);
}

// Esc comes at the second question, after one right answer. The verdict is then not correct, its
// answer is empty, and inputCancelled tells this apart from a wrong answer that was typed.
TEST(AskMeanings, EscLeavesWithAnEmptyAnswer) {
  Practice p;
  p.run.settings.AskAllMeanings = true;
  p.Add("amare", {"lieben", "gern haben"});
  const int64_t used = p.t.heap.FreeBytes();
  p.t.keyboard.Type("lieben\r\x1b");
  Verdict verdict;
  ASSERT_TRUE(p.t.Run([&] { verdict = AskMeanings(p.pc, p.run, p.run.list); }));
  EXPECT_FALSE(verdict.correct);
  EXPECT_TRUE(verdict.answer.empty());
  EXPECT_TRUE(p.run.inputCancelled);
  // Leaving by Esc must release the pending copy as well, here with one meaning left in it.
  EXPECT_EQ(p.t.heap.FreeBytes(), used);
}

// Both words mean "lieben", but the question is about amare, which was added last. "diligere" is
// therefore accepted as a translation, yet the question is put again until the word meant is
// given.
TEST(AskForeignWord, AnotherWordWithTheShownMeaningIsNotMeant) {
  Practice p;
  p.Add("diligere", {"lieben"});
  p.Add("amare", {"lieben"});
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(13, 9, 9), "lieben ? ");
    // "lieben ?" ends at column 20 and the blank is column 21, so typing starts at 22.
    EXPECT_EQ(p.t.screen.CursorColumn(), 22);  // one blank behind the question mark
  });
  p.t.keyboard.Type("\r");  // an empty answer only asks again
  p.t.keyboard.Type("diligere\r");
  // Second round: the old answer is gone from the question row and the remark from row 14.
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(13, 9, 20), "lieben ?            ");
    EXPECT_EQ(p.t.TextAt(25, 14, 31), std::string(31, ' '));
  });
  p.t.keyboard.Type("Amare\r");
  Verdict verdict;
  ASSERT_TRUE(p.t.Run([&] { verdict = AskForeignWord(p.pc, p.run, p.run.list); }));
  EXPECT_TRUE(verdict.correct);
  // The capital A is kept, although the comparison with "amare" ignored it.
  EXPECT_EQ(verdict.answer, "Amare");
  ASSERT_EQ(p.pauses.size(), 2u);
  // The other word gets the right box too; only the remark sets this pause apart from the next.
  EXPECT_TRUE(p.PausedOn(0, kRight));
  EXPECT_TRUE(p.PausedOn(0, "Aber das ist nicht gemeint"));
  EXPECT_FALSE(p.PausedOn(1, "Aber das ist nicht gemeint"));
}

TEST(AskForeignWord, AWrongWordShowsTheEntry) {
  Practice p;
  p.Add("amare", {"lieben"});
  p.t.keyboard.Type("odisse\r");
  // This check runs after the pause with the FALSCH message, while the entry waits for the key
  // that follows.
  p.t.keyboard.Then([&] { EXPECT_EQ(p.t.TextAt(4, 12, 5), "amare"); });
  p.t.keyboard.Type(" ");
  Verdict verdict;
  ASSERT_TRUE(p.t.Run([&] { verdict = AskForeignWord(p.pc, p.run, p.run.list); }));
  EXPECT_FALSE(verdict.correct);
  EXPECT_EQ(verdict.answer, "odisse");
  EXPECT_TRUE(p.PausedOn(0, "FALSCH, die richtige Antwort ist :"));
}

// The meaning shown is picked anew for each question. If the three are equally likely, the chance
// that a given one is missing after 60 questions is (2/3)^60, about 3 in 100 thousand million.
TEST(AskForeignWord, EveryMeaningIsShownSometimes) {
  Practice p;
  p.Add("amare", {"lieben", "gern haben", "mögen"});
  std::set<std::string> shown;
  for (int question = 0; question < 60; ++question) {
    p.t.keyboard.Then([&] {
      const std::string row = p.t.TextAt(13, 9, 20);
      // Cutting at " ?" leaves the bare meaning: "lieben ?" gives "lieben".
      shown.insert(row.substr(0, row.find(" ?")));
    });
    // Esc ends the round without an answer, so the same entry can be asked again straight away.
    p.t.keyboard.Type("\x1b");
    Verdict verdict;
    ASSERT_TRUE(p.t.Run([&] { verdict = AskForeignWord(p.pc, p.run, p.run.list); }));
    EXPECT_TRUE(verdict.answer.empty());
    EXPECT_TRUE(p.run.inputCancelled);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"lieben", "gern haben", "mögen"}));
}

// Without a meaning there is nothing to ask in either direction. The entry counts as correct, and
// the foreign word itself stands in for the answer.
TEST(AskQuestions, AnEntryWithoutMeaningsPassesUnasked) {
  Practice p;
  p.Add("nihil", {});
  for (bool fromGerman : {true, false}) {
    Verdict verdict;
    ASSERT_TRUE(p.t.Run([&] {
      verdict = fromGerman ? AskForeignWord(p.pc, p.run, p.run.list)
                           : AskMeanings(p.pc, p.run, p.run.list);
    }));
    EXPECT_TRUE(verdict.correct);
    EXPECT_EQ(verdict.answer, "nihil");
  }
  // The script is empty, and no key was even requested.
  EXPECT_EQ(p.t.keyboard.KeysRead(), 0);
}

// The fields are asked in order, and the first wrong answer ends the check. The blank at the end
// of a failing script closes the entry that is then shown.
TEST(CheckExtraFields, FilledFieldsUntilTheFirstWrongOne) {
  struct Case {
    const char* fields[3];
    const char* keys;
    bool correct;
    size_t questions;
  } cases[] = {
      {{"domus", "f", ""}, "DOMUS\rf\r", true, 2},
      {{"domus", "f", ""}, "domi\r ", false, 1},  // the second field is not asked
      {{"domus", "f", ""}, "\x1b ", false, 1},    // Esc is a wrong answer
      {{"domus", "f", ""}, "domus\rm\r ", false, 2},
      {{"", "f", "domus"}, "f\rdomus\r", true, 2},  // an empty field is skipped
      {{"", "", ""}, "", true, 0},
  };
  for (const Case& c : cases) {
    Practice p;
    p.run.settings.ExtraCaptions = {"Genitiv", "Genus", "Plural"};
    p.Add("domus", {"Haus"});
    // The last case leaves the entry without any extra fields, instead of giving it three empty
    // ones.
    if (c.questions > 0) p.AddFields("domus", c.fields[0], c.fields[1], c.fields[2]);
    p.t.keyboard.Type(c.keys);
    bool correct = true;
    ASSERT_TRUE(p.t.Run([&] { CheckExtraFields(p.pc, p.run, p.run.list, correct); })) << c.keys;
    EXPECT_EQ(correct, c.correct) << c.keys;
    // An empty script proves the number of questions from the other side: one question too few
    // would leave keys over.
    EXPECT_TRUE(p.t.keyboard.ScriptEmpty()) << c.keys;
    // Each question costs one pause of 2000, whether the answer is right, wrong or Esc; two
    // questions make 4000.
    EXPECT_EQ(p.t.timer.Delayed(), 2000 * int64_t(c.questions)) << c.keys;
  }
}

TEST(CheckExtraFields, TheQuestionRow) {
  Practice p;
  p.run.settings.ExtraCaptions = {"Genitiv", "Genus", ""};
  p.Add("domus", {"Haus"});
  p.AddFields("domus", "domus", "f", "");
  p.t.keyboard.Then([&] {
    // The caption starts at column 11, "von" at 19, the word at 23 and the question mark at 29.
    // The colour checks below pick the first character of each part.
    EXPECT_EQ(p.t.TextAt(2, 9, 30), " Was ist Genitiv von domus ?  ");
    EXPECT_EQ(p.t.ColourAt(3, 9), Magenta);
    EXPECT_EQ(p.t.ColourAt(11, 9), LightRed);
    EXPECT_EQ(p.t.ColourAt(19, 9), Magenta);
    EXPECT_EQ(p.t.ColourAt(23, 9), LightCyan);
    EXPECT_EQ(p.t.ColourAt(29, 9), Magenta);
    EXPECT_EQ(p.t.screen.CursorColumn(), 31);
  });
  p.t.keyboard.Type("domus\r");
  // This question is two characters shorter than the first. The four blanks at its end show that
  // the old question mark in column 29 and the start of the old answer in column 31 are gone.
  p.t.keyboard.Then([&] { EXPECT_EQ(p.t.TextAt(2, 9, 30), " Was ist Genus von domus ?    "); });
  p.t.keyboard.Type("f\r");
  bool correct = true;
  ASSERT_TRUE(p.t.Run([&] { CheckExtraFields(p.pc, p.run, p.run.list, correct); }));
  EXPECT_TRUE(correct);
}

// A caption of 30 characters with a long word: the question is cut off at column 77,
// so that the answer field (a character and the cursor's cell) ends at column 79 and
// the frame and the row below stay as they are. A question that ends at column 77
// stands whole.
TEST(CheckExtraFields, ALongQuestionEndsBeforeTheFrame) {
  const std::string caption = "Genitiv und Geschlecht des Wor";  // 30 characters
  const std::string word35 = "abcdefghijklmnopqrstuvwxyz012345678";
  struct Case {
    size_t wordLength;
    // Each text is 76 characters: 9 for " Was ist ", 30 for the caption, 5 for " von " and 32 for
    // the rest. A word of 29 leaves room for " ? ", one of 30 for " ?" without the last blank, and
    // one of 35 loses its last three letters and the question mark.
    std::string question;  // columns 2 to 77
  } cases[] = {
      {29, " Was ist " + caption + " von " + word35.substr(0, 29) + " ? "},
      {30, " Was ist " + caption + " von " + word35.substr(0, 30) + " ?"},
      {35, " Was ist " + caption + " von " + word35.substr(0, 32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wordLength);
    const std::string word = word35.substr(0, c.wordLength);
    Practice p;
    p.run.settings.ExtraCaptions = {Cp437(caption), Cp437(""), Cp437("")};
    p.Add(word, {"Haus"});
    p.AddFields(word, "domus", "", "");
    DrawFrame(p.pc, 1, 1, 80, 25, kPlainFrame);
    // Taken after the frame is drawn and before the question, so that any later change to row 10
    // shows up.
    const std::string rowBelow = p.t.TextAt(1, 10, 80);
    bool asked = false;
    auto frameIntact = [&] {
      EXPECT_EQ(p.t.CharAt(80, 9), "║");
      EXPECT_EQ(p.t.TextAt(1, 10, 80), rowBelow);
    };
    p.t.keyboard.Then([&] {
      asked = true;
      EXPECT_EQ(p.t.TextAt(2, 9, 76), c.question);
      EXPECT_EQ(p.t.TextAt(78, 9, 3), "  ║");
      EXPECT_EQ(p.t.screen.CursorColumn(), 78);
      frameIntact();
    });
    p.t.keyboard.Type("dom");
    p.t.keyboard.Then([&] {
      // Only the last typed character fits: columns 76 and 77 still hold the end of the question,
      // "m" is in 78, the cursor's cell is 79 and the frame 80.
      EXPECT_EQ(p.t.TextAt(76, 9, 5), c.question.substr(74) + "m ║");
      EXPECT_EQ(p.t.screen.CursorColumn(), 79);
      frameIntact();
    });
    p.t.keyboard.Type("us\r");
    bool correct = true;
    ASSERT_TRUE(p.t.Run([&] { CheckExtraFields(p.pc, p.run, p.run.list, correct); }));
    // The checks inside Then count only if they ran; this makes sure that the question was really
    // put.
    EXPECT_TRUE(asked);
    // The answer is compared as a whole, "domus", although just one character of it was visible at
    // a time.
    EXPECT_TRUE(correct);
    frameIntact();
  }
}

// Under 866 Дно and Оно are two meanings to be given, each once: the pending ones go
// by the key of the code page.
TEST(AskMeanings, AllMeaningsGoByTheKeyOfTheCodePage) {
  const CodePage& cp866 = testing::LoadedCodePage(866);
  Practice p;
  // The PC's page must be 866 before the question is asked, since the pending meanings are told
  // apart by its key.
  p.t.codePage = cp866;
  p.run.settings.AskAllMeanings = true;
  InsertWord(p.t.heap, p.run.list, p.run.entryCount, "x");
  AddMeaning(p.t.heap, p.run.list, testing::InCodePage(cp866, "Дно"));
  AddMeaning(p.t.heap, p.run.list, testing::InCodePage(cp866, "Оно"));
  // The repetition in the middle must not use up Дно. If both words had the same key, it could not
  // be told from the second meaning.
  for (const char* answer : {"Оно", "Оно", "Дно"})
    p.t.keyboard.Type(testing::InCodePage(cp866, answer) + "\r");
  Verdict verdict;
  ASSERT_TRUE(p.t.Run([&] { verdict = AskMeanings(p.pc, p.run, p.run.list); }));
  EXPECT_TRUE(verdict.correct);
  ASSERT_EQ(p.pauses.size(), 3u);
  EXPECT_FALSE(p.PausedOn(0, "Aber das hatten wir schon"));
  EXPECT_TRUE(p.PausedOn(1, "Aber das hatten wir schon"));
  EXPECT_FALSE(p.PausedOn(2, "Aber das hatten wir schon"));
  EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
}

// Every answer is checked by the comparison key of the PC's code page: under 852 a–z
// and the umlauts fold as under 437, ł and Ł stay two letters; under 866 Д and О,
// the bytes of ä and Ä in 437, are two letters, which they are not under 437.
TEST(AnswerChecking, ComparesByTheKeyOfTheCodePage) {
  enum class Asked { kForeignWord, kMeaning, kExtraField };
  const struct {
    int written;  // the code page of the texts below
    int page;     // the PC's
    Asked asked;
    const char* stored;
    const char* answer;
    bool right;
  } cases[] = {
      {437, 437, Asked::kForeignWord, "Äpfel", "äPFEL", true},
      {852, 852, Asked::kForeignWord, "Äpfel", "äPFEL", true},
      {852, 852, Asked::kMeaning, "Äpfel", "äPFEL", true},
      {852, 852, Asked::kForeignWord, "Łza", "ŁZA", true},
      {852, 852, Asked::kForeignWord, "łza", "ŁZA", false},
      {852, 852, Asked::kExtraField, "łza", "ŁZA", false},
      {866, 866, Asked::kForeignWord, "Дно", "Оно", false},
      {866, 866, Asked::kForeignWord, "Дно dno", "Дно DNO", true},
      {866, 866, Asked::kMeaning, "Дно", "Оно", false},
      {866, 866, Asked::kMeaning, "дно", "ДНО", false},
      {866, 866, Asked::kExtraField, "Дно", "Оно", false},
      {866, 437, Asked::kForeignWord, "Дно", "Оно", true},
      {866, 437, Asked::kMeaning, "Дно", "Оно", true},
      {866, 437, Asked::kExtraField, "Дно", "Оно", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.written) + "/" + std::to_string(c.page) + " " + c.stored + " " +
                 c.answer);
    const CodePage& written = testing::LoadedCodePage(c.written);
    Practice p;
    p.t.codePage = testing::LoadedCodePage(c.page);
    p.run.settings.ExtraCaptions = {"Genitiv", "", ""};
    const Text stored = testing::InCodePage(written, c.stored);
    // Only the part being asked about gets the stored text; "x" and "m" fill the other places, so
    // that they cannot influence the result.
    InsertWord(p.t.heap, p.run.list, p.run.entryCount,
               c.asked == Asked::kForeignWord ? stored : "x");
    AddMeaning(p.t.heap, p.run.list, c.asked == Asked::kMeaning ? stored : "m");
    // The fields go to the list's current entry, which is the word just inserted, so this has to
    // come after InsertWord.
    if (c.asked == Asked::kExtraField)
      SetExtraFields(p.t.heap, *p.run.list.current, stored, "", "");
    p.t.keyboard.Type(testing::InCodePage(written, c.answer) + "\r");
    if (!c.right) p.t.keyboard.Type(" ");  // after the right answer is shown
    // Starting from false, a right answer shows only if the call sets it; CheckExtraFields writes
    // to this variable directly.
    bool right = false;
    ASSERT_TRUE(p.t.Run([&] {
      switch (c.asked) {
        case Asked::kForeignWord:
          right = AskForeignWord(p.pc, p.run, p.run.list).correct;
          break;
        case Asked::kMeaning:
          right = AskMeanings(p.pc, p.run, p.run.list).correct;
          break;
        case Asked::kExtraField:
          CheckExtraFields(p.pc, p.run, p.run.list, right);
          break;
      }
    }));
    EXPECT_EQ(right, c.right);
    // If a wrong answer were accepted, the blank meant to close the shown entry would still be in
    // the script.
    EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
  }
}

}  // namespace
}  // namespace lexomat
