// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/print_vocabulary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "edit/edit_fixture.h"
#include "host/spool_printer.h"
#include "screen/drawing.h"

namespace lexomat {
namespace {

// A printer that takes both bytes is ready, and the pair leaves the print position where it was.
// The bytes do reach the printer, so each expected printout below carries them at its start and
// again after each sheet change.
const std::string kReady = " \b";  // the ready test: a blank taken back
const std::string kSheetEnd = "\f";

// Print is true when the command has returned by itself and false when the scripted keys ran out
// while it still waited for one. A test therefore has to script every key the printout asks for,
// including one per sheet change.
struct Printing : testing::Editing {
  bool Print() {
    return Run([&] { PrintVocabulary(t.pc, run); });
  }
  bool SheetPromptShown() const {
    return t.Shows("Bitte nächstes Blatt einlegen und Taste drücken");
  }
};

// The zero keeps key order equal to number order: the vocabulary is sorted by word, and "w10"
// would otherwise come before "w2". This holds up to 99.
std::string Entry(int i) { return (i < 10 ? "w0" : "w") + std::to_string(i); }
// What one entry with the single meaning "m" prints. With a three-character word that is 3 + 5 + 1
// + 2 = 11 bytes, a length the failure test further down counts with.
std::string Line(int i) { return Entry(i) + "  -  m\r\n"; }

// Twelve lines fill sheets of 5, 5 and 2, so there are two sheet changes, after w05 and after w10,
// and two keys to answer them.
TEST(PrintVocabulary, TwelveOneLineEntriesOnSheetsOfFiveLines) {
  Printing p;
  p.run.pageLength = 5;
  for (int i = 1; i <= 12; ++i) p.Add(Entry(i), {"m"});
  p.t.keyboard.Type("\r");
  for (int sheet = 1; sheet <= 2; ++sheet) {
    // The step runs later, inside Print, when the loop variable is gone; sheet is therefore
    // captured by value.
    p.t.keyboard.Then([&, sheet] {
      EXPECT_TRUE(p.SheetPromptShown()) << "sheet " << sheet;
      EXPECT_EQ(p.t.CharAt(15, 14) + p.t.CharAt(65, 14), "╔╗");
      EXPECT_EQ(p.t.CharAt(15, 16) + p.t.CharAt(65, 16), "╚╝");
      EXPECT_EQ(p.t.ColourAt(17, 15), LightRed);
      // The form feed has gone out before the prompt appears, and the ready test has not: it waits
      // for the key.
      EXPECT_EQ(p.t.printer.bytes.back(), '\f');
    });
    p.t.keyboard.Type("x");
  }
  ASSERT_TRUE(p.Print());

  std::string expected = kReady;
  for (int i = 1; i <= 12; ++i) {
    expected += Line(i);
    if (i % 5 == 0) expected += kSheetEnd + kReady;
  }
  // The printout closes with a form feed and a line end, here after a sheet of just two lines.
  expected += "\f\r\n";
  EXPECT_EQ(p.t.printer.bytes, expected);
  // All three sheets belong to one printout.
  EXPECT_EQ(p.t.printer.printoutsEnded, 1);
  EXPECT_FALSE(p.SheetPromptShown());  // the band is cleared once a sheet is in
  EXPECT_TRUE(p.t.Shows("V o k a b e l n   d r u c k e n"));
}

// An item that would pass the width moves to a new line indented by two blanks, while the comma
// before it stays behind. With width 35, 20 + 5 + 10 = 35 still fits, so the ", " lands in columns
// 36 and 37 and the second meaning moves on.
TEST(PrintVocabulary, EntriesWrapAtThePageWidth) {
  const std::string w20(20, 'W'), w28(28, 'W'), w30(30, 'W'), w32(32, 'W');
  // The cases hold meanings and fields as views, so these strings must be named and outlive the
  // table.
  const std::string m10(10, 'M'), n10(10, 'N'), f10(10, 'F');
  struct Case {
    // The separator is judged by its dash, not by the blanks behind it: 32 + 3 = 35 keeps it on
    // the line, while 34 + 3 = 37 moves it. On a new line its own two blanks serve as the indent,
    // and no others are added.
    const char* what;
    std::string word;
    std::initializer_list<std::string_view> meanings;
    std::vector<std::string_view> fields;
    std::string printed;
  } cases[] = {
      {"word and two meanings", "word", {"a", "b"}, {}, "word  -  a, b\r\n"},
      {"exactly the width", w28, {"ab"}, {}, w28 + "  -  ab\r\n"},
      {"meaning moves on", w20, {m10, n10}, {}, w20 + "  -  " + m10 + ", \r\n  " + n10 + "\r\n"},
      {"separator on a new line", w30, {"x"}, {"ab", "", ""}, w30 + ", ab\r\n  -  x\r\n"},
      {"separator still on the line", w32, {"x"}, {}, w32 + "  -  \r\n  x\r\n"},
      {"field moves on", w30, {"x"}, {f10, "", ""}, w30 + ", \r\n  " + f10 + "  -  x\r\n"},
      {"field that just fits", w30, {"x"}, {"abc", "", ""}, w30 + ", abc\r\n  -  x\r\n"},
      {"empty fields are left out", "w", {"m"}, {"a", "", "c"}, "w, a, c  -  m\r\n"},
      {"no meanings", "w", {}, {}, "w\r\n"},
  };
  for (const Case& c : cases) {
    Printing p;
    p.run.pageWidth = 35;
    p.Add(c.word, c.meanings, c.fields);
    p.t.keyboard.Type("\r");
    ASSERT_TRUE(p.Print()) << c.what;
    EXPECT_EQ(p.t.printer.bytes, kReady + c.printed + "\f\r\n") << c.what;
  }
}

// The fifth entry needs 30 + 5 + 10 = 45 columns and breaks in two just as line five fills the
// sheet. The indent is sent with the line end, ahead of the form feed, so the meaning opens the
// new sheet right after the ready test.
TEST(PrintVocabulary, TheIndentOfAContinuationGoesOutBeforeTheSheetEnds) {
  Printing p;
  p.run.pageLength = 5;
  p.run.pageWidth = 35;
  for (int i = 1; i <= 4; ++i) p.Add(Entry(i), {"m"});
  const std::string word(30, 'W'), meaning(10, 'M');
  p.Add(word, {meaning});
  p.t.keyboard.Type("\rx");
  ASSERT_TRUE(p.Print());
  std::string expected = kReady;
  for (int i = 1; i <= 4; ++i) expected += Line(i);
  expected += word + "  -  \r\n  \f" + kReady + meaning + "\r\n\f\r\n";
  EXPECT_EQ(p.t.printer.bytes, expected);
}

// LPT1.PRN, or the folder a link LPT1.PRN leads into, is moved off the drive while the
// next sheet is put in: nothing printed after that reaches it. The printer is not
// ready then; once it is again, the rest of the printout goes to a new C:\LPT1.PRN.
TEST(PrintVocabulary, APrinterFileMovedOffTheDriveBetweenSheetsGetsNoMore) {
  struct Case {
    const char* what;
    const char* linkTarget;  // where LPT1.PRN leads, or empty for a plain file
    const char* moved;
    const char* movedFile;
    bool replaced;  // another LPT1.PRN is put in its place
  };
  const Case cases[] = {
      {"the file", "", "LPT1.PRN", "LPT1.PRN", false},
      {"the file, another put in its place", "", "LPT1.PRN", "LPT1.PRN", true},
      {"the folder a link leads into", "DRUCK/LPT1.PRN", "DRUCK", "DRUCK/LPT1.PRN", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Printing p;
    p.run.pageLength = 5;
    for (int i = 1; i <= 6; ++i) p.Add(Entry(i), {"m"});
    // The files are moved here by renaming, which works only within one file system.
    testing::TempFolder outside;
    if (*c.linkTarget != '\0') {
      // The folder and an empty file come first so that the link has a target when the printer
      // opens it. The link is relative and is resolved from the folder it lies in.
      std::filesystem::create_directory(p.t.folder.File("DRUCK"));
      p.t.folder.Write("DRUCK/LPT1.PRN", "");
      std::filesystem::create_symlink(c.linkTarget, p.t.folder.File("LPT1.PRN"));
    }
    // The spool printer writes to real files, unlike the recording printer in p.t. It needs a Pc
    // of its own, which shares all other devices with p.t so that the script and the screen checks
    // still apply; Print() would use the recording printer.
    SpoolPrinter spool(p.t.files, "C:\\LPT1.PRN");
    Pc pc{p.t.screen, p.t.keyboard, p.t.timer, p.t.random,
          p.t.heap,   p.t.files,    spool,     p.t.codePage};
    p.t.keyboard.Type("\r");
    p.t.keyboard.Then([&] {
      ASSERT_TRUE(p.SheetPromptShown());
      std::filesystem::rename(p.t.folder.File(c.moved), outside.File(c.moved));
      // A new file under the old name does not make the printer ready: the prompt below is
      // expected in this case too.
      if (c.replaced) p.t.folder.Write("LPT1.PRN", "");
    });
    p.t.keyboard.Type("x");
    p.t.keyboard.Then([&] {
      EXPECT_TRUE(p.t.Shows("Drucker bereitmachen und Taste drücken"));
      // A link into the folder that went dangles, and keeps the printer from being
      // ready until it is gone.
      std::error_code ignored;
      // This removes the link itself, not its target. Where the file has already gone there is
      // nothing to remove, and the error code keeps a failure from throwing.
      std::filesystem::remove(p.t.folder.File("LPT1.PRN"), ignored);
    });
    p.t.keyboard.Type("x");
    ASSERT_TRUE(p.Run([&] { PrintVocabulary(pc, p.run); }));

    std::string firstSheet = kReady;
    for (int i = 1; i <= 5; ++i) firstSheet += Line(i);
    // The form feed was sent before the move, so it is the last byte in the moved file; the ready
    // test for sheet two opens the new one.
    EXPECT_EQ(outside.Read(c.movedFile), firstSheet + kSheetEnd);
    EXPECT_EQ(p.t.folder.Read("LPT1.PRN"), kReady + Line(6) + "\f\r\n");
    EXPECT_FALSE(p.t.Shows("Drucker ist nicht mehr bereit"));
  }
}

// Numbers outside the range go to the nearer limit: 300 becomes 255, 20 becomes 35. Text that is
// not wholly a number gives the lower limit, so "12a" is 5 and not 12, though a leading blank is
// accepted. Esc on the emptied field also gives 5 and does not bring back 60.
TEST(PrintVocabulary, TypedPageValuesAreBroughtIntoRange) {
  const char kEmpty[] = "\x19";  // Ctrl-Y empties the field
  struct Case {
    uint8_t key;
    std::string typed;
    int length, width;
  } cases[] = {
      {Scan::F1, "3\r", 5, 80},  {Scan::F1, "300\r", 255, 80}, {Scan::F2, "20\r", 60, 35},
      {Scan::F1, "ab\r", 5, 80}, {Scan::F2, "x\r", 60, 35},    {Scan::F1, "\x1b", 5, 80},
      {Scan::F2, "\r", 60, 35},  {Scan::F1, " 42\r", 42, 80},  {Scan::F2, "4 2\r", 60, 35},
      {Scan::F1, "-7\r", 5, 80}, {Scan::F2, "255\r", 60, 255}, {Scan::F1, "12a\r", 5, 80},
  };
  for (const Case& c : cases) {
    Printing p;
    p.Add("w", {"m"});
    p.t.keyboard.Press(c.key);
    p.t.keyboard.Type(kEmpty + c.typed);
    p.t.keyboard.Then([&] {
      // Padding to three cells shows that no digit of the old value is left behind: 60 changed to
      // 5 must read "5" and two blanks.
      EXPECT_EQ(p.t.TextAt(47, 7, 3), (std::to_string(c.length) + "  ").substr(0, 3)) << c.typed;
      EXPECT_EQ(p.t.TextAt(47, 11, 3), (std::to_string(c.width) + "  ").substr(0, 3)) << c.typed;
      EXPECT_EQ(p.t.ColourAt(47, 7), LightMagenta);
    });
    p.t.keyboard.Type("\x1b");  // leaving the setup keeps the change
    ASSERT_TRUE(p.Print()) << c.typed;
    EXPECT_EQ(p.run.pageLength, c.length) << c.typed;
    EXPECT_EQ(p.run.pageWidth, c.width) << c.typed;
    // Not even the ready test goes out before Return is pressed.
    EXPECT_EQ(p.t.printer.bytes, "");
  }
}

TEST(PrintVocabulary, SetupScreen) {
  Printing p;
  p.Add("w", {"m"});
  p.t.keyboard.Then([&] {
    EXPECT_EQ(p.t.TextAt(32, 7, 14), "Seitenlänge  :");
    EXPECT_EQ(p.t.ColourAt(32, 7), LightRed);
    EXPECT_EQ(p.t.TextAt(32, 11, 14), "Seitenbreite :");
    EXPECT_EQ(p.t.TextAt(47, 7, 2), "60");
    EXPECT_EQ(p.t.TextAt(47, 11, 2), "80");
    EXPECT_EQ(p.t.Row(18),
              "║ ║    F1  Seitenlänge ändern  (5..255)           RETURN  Drucken            ║ ║");
    EXPECT_EQ(p.t.Row(19),
              "║ ║    F2  Seitenbreite ändern (35..255)          ESC     Abbruch            ║ ║");
    EXPECT_EQ(p.t.ColourAt(8, 19), LightRed);
    EXPECT_EQ(p.t.ColourAt(12, 19), Cyan);
    EXPECT_EQ(p.t.CharAt(27, 6), "╔");
    EXPECT_EQ(p.t.CharAt(53, 12), "╝");
  });
  p.t.keyboard.Press(Scan::F1);
  p.t.keyboard.Then([&] {
    EXPECT_TRUE(p.t.screen.CursorShown());
    // The field starts in column 47 and holds "60", so the cursor stands behind the text at 47 +
    // 2.
    EXPECT_EQ(p.t.screen.CursorColumn(), 49);
    EXPECT_EQ(p.t.screen.CursorRow(), 7);
  });
  // The literal is split because a hex escape takes in every hex digit that follows it: "\x19100"
  // would be one escape, not Ctrl-Y and a number.
  p.t.keyboard.Type(
      "\x19"
      "100\r");
  p.t.keyboard.Press(Scan::F1);
  p.t.keyboard.Type(
      "\x19"
      "7\r");
  p.t.keyboard.Then([&] {
    // The field held 100 before, so its last two digits must have been wiped.
    EXPECT_EQ(p.t.TextAt(47, 7, 4), "7   ");
    EXPECT_FALSE(p.t.screen.CursorShown());
  });
  p.t.keyboard.Type("\x1b");
  ASSERT_TRUE(p.Print());
}

// No key is scripted: the message comes in place of the setup screen, and the printer is not even
// taken, hence no printout to end.
TEST(PrintVocabulary, AnEmptyVocabularyIsNotPrinted) {
  Printing p;
  ASSERT_TRUE(p.Print());
  EXPECT_TRUE(p.t.Shows("Keine Vokabeln im Speicher !"));
  EXPECT_FALSE(p.t.Shows("V o k a b e l n"));
  EXPECT_EQ(p.t.timer.Delayed(), 3000);
  EXPECT_EQ(p.t.printer.bytes, "");
  EXPECT_EQ(p.t.printer.printoutsEnded, 0);
}

// A printer that refuses the blank, or the backspace behind it, cannot take data.
TEST(PrintVocabulary, APrinterThatIsNotReadyGetsNothing) {
  for (int takes : {0, 1}) {
    Printing p;
    p.Add("w", {"m"});
    // failAfter is the number of bytes the printer accepts before it refuses; -1 lets it accept
    // everything.
    p.t.printer.failAfter = takes;
    p.t.keyboard.Type("\r");
    ASSERT_TRUE(p.Print());
    EXPECT_TRUE(p.t.Shows("Drucker ist nicht bereit !")) << takes;
    EXPECT_EQ(p.t.printer.bytes, kReady.substr(0, takes));
    EXPECT_EQ(p.t.printer.printoutsEnded, 1) << "the printer is given back";
    EXPECT_EQ(p.t.timer.Delayed(), 3000);
  }
}

TEST(PrintVocabulary, APrinterFailingOnTheWayStopsThePrintout) {
  // Sheets of five lines: the failure comes inside a line, at a line end, at the
  // form feed of a sheet change and at the final form feed.
  const std::string firstSheet = kReady + Line(1) + Line(2) + Line(3) + Line(4) + Line(5);
  for (size_t takes : {size_t(7), kReady.size() + Line(1).size() - 1, firstSheet.size(),
                       firstSheet.size() + 3 + Line(6).size()}) {
    Printing p;
    p.run.pageLength = 5;
    for (int i = 1; i <= 6; ++i) p.Add(Entry(i), {"m"});
    p.t.printer.failAfter = static_cast<int64_t>(takes);
    p.t.keyboard.Type("\r");
    // At exactly 57 the form feed itself is refused, so the sheet prompt does not come up and no
    // key is needed.
    if (takes > firstSheet.size()) p.t.keyboard.Type("x");  // the next sheet is in
    ASSERT_TRUE(p.Print()) << takes;
    EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
    EXPECT_EQ(p.t.printer.bytes.size(), takes);
    EXPECT_TRUE(p.t.Shows("Drucker ist nicht mehr bereit ! Ausdruck abgebrochen !")) << takes;
    EXPECT_EQ(p.t.printer.printoutsEnded, 1);
    EXPECT_EQ(p.t.timer.Delayed(), 3000);
  }
}

// A printer command that failed, was ended with Esc or fell silent says where the
// printout went, after the whole printout was sent.
TEST(PrintVocabulary, AFailedPrinterCommandIsReported) {
  // The outcome is known once the printout has ended, so the bytes sent are the same in every case
  // and just the message differs.
  const struct {
    PrintoutOutcome outcome;
    const char* message;
  } cases[] = {
      {PrintoutOutcome::kSpooledInstead,
       "Druckbefehl ist gescheitert ! Ausdruck steht in LPT1.PRN !"},
      {PrintoutOutcome::kLost,
       "Druckbefehl ist gescheitert und LPT1.PRN nicht bereit ! Ausdruck verloren !"},
      {PrintoutOutcome::kCancelled, "Druckbefehl abgebrochen ! Ausdruck steht in LPT1.PRN !"},
      {PrintoutOutcome::kCancelledAndLost,
       "Druckbefehl abgebrochen und LPT1.PRN nicht bereit ! Ausdruck verloren !"},
      {PrintoutOutcome::kSilent, "Druckbefehl reagiert nicht ! Ausdruck steht in LPT1.PRN !"},
      {PrintoutOutcome::kSilentAndLost,
       "Druckbefehl reagiert nicht und LPT1.PRN nicht bereit ! Ausdruck verloren !"},
  };
  for (const auto& c : cases) {
    Printing p;
    p.Add("w", {"m"});
    p.t.printer.outcome = c.outcome;
    p.t.keyboard.Type("\r");
    ASSERT_TRUE(p.Print());
    EXPECT_TRUE(p.t.Shows(c.message)) << c.message;
    EXPECT_EQ(p.t.printer.bytes, kReady + "w  -  m\r\n\f\r\n");
    EXPECT_EQ(p.t.printer.printoutsEnded, 1);
    EXPECT_EQ(p.t.timer.Delayed(), 3000);
  }
}

// A refused form feed stops the printout, but a refused ready test after a sheet change does not:
// the program asks again after each key until the printer takes it.
TEST(PrintVocabulary, ASheetChangeWaitsUntilThePrinterIsReady) {
  Printing p;
  p.run.pageLength = 5;
  for (int i = 1; i <= 6; ++i) p.Add(Entry(i), {"m"});
  p.t.keyboard.Type("\r");
  // Set while the sheet prompt is up, the limit equals the bytes already sent, so the very next
  // one, the blank of the ready test, is refused.
  p.t.keyboard.Then([&] { p.t.printer.failAfter = int64_t(p.t.printer.bytes.size()); });
  p.t.keyboard.Type("x");
  for (int key = 0; key < 2; ++key) {
    p.t.keyboard.Then([&] {
      EXPECT_TRUE(p.t.Shows("Drucker bereitmachen und Taste drücken"));
      EXPECT_FALSE(p.SheetPromptShown());
    });
    p.t.keyboard.Press(Scan::F1);  // an extended key is one key
  }
  // The third prompt is up at this point, after the "x" and two F1 keys have each led to a failed
  // test.
  p.t.keyboard.Then([&] { p.t.printer.failAfter = -1; });
  p.t.keyboard.Type("x");
  ASSERT_TRUE(p.Print());
  std::string expected = kReady;
  for (int i = 1; i <= 5; ++i) expected += Line(i);
  // Refused blanks leave no trace, so the printout equals an undisturbed one.
  expected += kSheetEnd + kReady + Line(6) + "\f\r\n";
  EXPECT_EQ(p.t.printer.bytes, expected);
  EXPECT_TRUE(p.t.keyboard.ScriptEmpty());
}

}  // namespace
}  // namespace lexomat
