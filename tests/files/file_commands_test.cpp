// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "screen/drawing.h"
#include "support/test_pc.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

using testing::TestPc;

// Drives the save, load, merge and delete commands with a scripted keyboard against files in a
// host folder. A test builds a FileCommand, queues keys with checks between them, runs one command
// and then looks at what is left: host files, entries in memory, time spent in pauses, current
// directory. Keys and checks take effect in the order they were queued, so the whole script has to
// stand before Run. In the sample file below the header names one extra caption, Plural; dog fills
// it with dogs, while cat leaves it out and goes straight to the blank line.
const char kVocabularyFile[] =
    "Lexomat by Quendril\r\nEnglisch\r\nPlural\r\n\r\n\r\n"
    "dog\r\ndogs\r\n\r\nHund\r\n\r\n"
    "cat\r\n\r\nKatze\r\n\r\n";

using Command = void (*)(Pc&, RunState&);

// A run whose vocabulary path is C:\VOK, which holds LATEIN.VOK, on drive C:, the
// start directory; a test may put words into the vocabulary.
struct FileCommand {
  FileCommand() {
    std::filesystem::create_directories(t.folder.File("VOK"));
    t.folder.Write("VOK/LATEIN.VOK", kVocabularyFile);
    run.startDirectory = "C:\\";
    run.settings.VocabularyPath = "C:\\VOK";
    // No file in the test folder is called ALT.VOK, so a test can tell whether a command set
    // currentFileName or left it alone.
    run.currentFileName = "ALT.VOK";
  }
  // The check waits until the fixture ends, when Run has gone through its pauses. Without a call
  // to ExpectMessage the text stays empty and nothing is checked.
  ~FileCommand() {
    if (!expectedMessage.empty()) {
      EXPECT_TRUE(messageSeen) << "never shown: " << expectedMessage;
    }
  }
  // The callback set in ExpectMessage holds the address of this fixture, and run is built on the
  // heap of t, so a copy would still lean on the original.
  FileCommand(const FileCommand&) = delete;
  FileCommand& operator=(const FileCommand&) = delete;

  // AddMeaning gets the list but no word, so it has to follow directly on the InsertWord of the
  // word it belongs to.
  void Word(const char* word, const char* meaning) {
    InsertWord(t.heap, run.list, run.entryCount, word);
    AddMeaning(t.heap, run.list, meaning);
  }

  // Types a name with E and confirms it with O.
  void TypeName(const std::string& name) {
    t.keyboard.Type("e\x7f");
    t.keyboard.Type(name + "\ro");
  }

  // LATEIN.VOK is the last record of the listing; Enter twice chooses it.
  void ChooseLatein() {
    t.keyboard.Press(Scan::End);
    t.keyboard.Type("\r\r");
  }

  // Runs the command to its end (true) or to the end of the script (false).
  bool Run(Command command) {
    // A command that wants another key after the last scripted one ends with false. ASSERT_TRUE on
    // the result therefore also shows that no unexpected question was waiting.
    return t.Run([&] { command(t.pc, run); });
  }

  // A message shown for its time: on the screen while the program pauses.
  void ExpectMessage(const std::string& text) {
    expectedMessage = text;
    // The text is looked for during the pause, because the screen may be drawn over before Run
    // returns. The flag keeps an earlier hit when a later pause shows something else; it is not
    // reset, so a fixture expects one message at most.
    t.timer.WhenDelayed([this](int) { messageSeen = messageSeen || t.Shows(expectedMessage); });
  }

  // A question: on the screen when the program waits for the next key.
  void ExpectQuestion(const std::string& text) {
    // The check takes its place in the key script: queue it after the keys that lead to the
    // question and before the answer. The text is captured by value because the check runs later,
    // inside Run.
    t.keyboard.Then([this, text] { EXPECT_TRUE(t.Shows(text)) << text; });
  }

  // This has to be declared before run: members are built in the order of declaration, and run
  // takes its heap from here. Destruction goes the other way, so the heap outlives run.
  TestPc t;
  RunState run{t.heap};
  std::string expectedMessage;
  bool messageSeen = false;
};

// ---- Save ----------------------------------------------------------------------

TEST(SaveVocabulary, WritesTheTypedNameWithTheExtensionVok) {
  struct Case {
    const char* typed;
    const char* written;
  } cases[] = {
      {"NEU.TXT", "VOK/NEU.VOK"},
      {"neu", "VOK/NEU.VOK"},
      {"LANGERNAME.VOKABEL", "VOK/LANGERNA.VOK"},
      {"LATEIN.VOK", "VOK/LATEIN.VOK"},  // replaced without a question
  };
  // The name is cut to eight characters and its extension replaced: LANGERNAME.VOKABEL keeps
  // LANGERNA and gets VOK. Each case has a fresh folder, so a file written by one cannot satisfy
  // the next.
  for (const Case& c : cases) {
    FileCommand f;
    f.Word("amicus", "Freund");
    f.TypeName(c.typed);
    ASSERT_TRUE(f.Run(SaveVocabulary)) << c.typed;
    // The fixture sets neither language nor captions, so the header shows the default language
    // Latein and three empty caption lines.
    EXPECT_EQ(f.t.folder.Read(c.written),
              "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\namicus\r\n\r\nFreund\r\n\r\n")
        << c.typed;
    EXPECT_EQ(f.t.timer.Delayed(), 0) << c.typed;  // a save that works says nothing
    // Saving leaves the current file name as it was, whereas loading and merging take over the
    // name of the file they read.
    EXPECT_EQ(f.run.currentFileName, "ALT.VOK");
    EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
  }
}

TEST(SaveVocabulary, TheDialogShowsItsBoxUnderTheTitle) {
  FileCommand f;
  f.Word("amicus", "Freund");
  // This runs when the dialog first waits for a key, so it has to be queued before the Esc that
  // closes the box.
  f.t.keyboard.Then([&] {
    EXPECT_TRUE(f.t.Shows("V o k a b e l n   s p e i c h e r n"));
    EXPECT_EQ(f.t.CharAt(27, 5), "╔");
    EXPECT_EQ(f.t.CharAt(52, 21), "╝");
    EXPECT_EQ(f.t.TextAt(29, 8, 7), "C:\\VOK\\");
    // The listing pads the name to eight characters before the extension: LATEIN has six, so two
    // blanks follow.
    EXPECT_EQ(f.t.TextAt(29, 12, 12), "LATEIN  .VOK");
    EXPECT_TRUE(f.t.Shows("Hilfe mit STRG F1"));
  });
  f.t.keyboard.Type("\x1b");
  ASSERT_TRUE(f.Run(SaveVocabulary));
  EXPECT_EQ(f.t.timer.Delayed(), 0);
}

TEST(SaveVocabulary, AnEmptyVocabularyShowsOnlyItsMessage) {
  FileCommand f;
  f.t.files.ChangeDirectory("C:\\VOK");  // where the settings screen may have left it
  ASSERT_TRUE(f.Run(SaveVocabulary));    // no key is asked for: the dialog never opens
  EXPECT_TRUE(f.t.Shows("Keine Vokabeln im Speicher !!"));
  EXPECT_EQ(f.t.timer.Delayed(), 3000);
  // Going back to the start directory holds for the early way out too, not just after a dialog.
  EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
}

TEST(SaveVocabulary, ADirectoryWithoutANameWritesNothing) {
  // The first script confirms the bare path; the second types an extension with nothing before the
  // dot. The dot also ends the hex escape: a digit or a letter from A to F right after \x7f would
  // be read as part of it.
  for (const char* keys : {"o", "e\x7f.TXT\ro"}) {
    FileCommand f;
    f.Word("amicus", "Freund");
    f.t.keyboard.Type(keys);
    f.ExpectMessage("Einen Namen für die Vokabeldatei sollten Sie schon angeben !");
    ASSERT_TRUE(f.Run(SaveVocabulary)) << keys;
    EXPECT_EQ(f.t.timer.Delayed(), 3000);
    EXPECT_EQ(f.t.files.Search("VOK\\*.*", FileAttr::Any).size(), 3u);  // . .. LATEIN.VOK
    EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
  }
}

// ---- Load and merge ------------------------------------------------------------

TEST(LoadVocabulary, AnEmptyVocabularyIsLoadedWithoutAQuestion) {
  FileCommand f;
  f.ChooseLatein();
  ASSERT_TRUE(f.Run(LoadVocabulary));  // a question would wait for a key
  EXPECT_EQ(f.run.entryCount, 2);
  EXPECT_EQ(f.run.settings.LanguageName, "Englisch");
  EXPECT_EQ(f.run.currentFileName, "LATEIN.VOK");
  EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
}

TEST(LoadVocabulary, AVocabularyInMemoryGoesOnlyAfterJ) {
  for (const char* answer : {"n", "N", "j", "J"}) {
    FileCommand f;
    f.Word("amicus", "Freund");
    f.ChooseLatein();
    f.ExpectQuestion("Achtung ! Im Speicher befindliche Vokabeln werden gelöscht ! Weiter ? (J/N)");
    // These keys come after the check of the question and must leave it waiting; if one of them
    // counted as an answer, the j or n behind it would come too late.
    f.t.keyboard.Type("xy");  // only J and N answer
    f.t.keyboard.Press(Scan::F1);
    f.t.keyboard.Type(answer);
    ASSERT_TRUE(f.Run(LoadVocabulary)) << answer;
    bool yes = answer[0] == 'j' || answer[0] == 'J';
    // The loaded list starts with cat although the file has dog first, as the words are kept in
    // order. After N the language, the captions and the file name must stay as well, not just the
    // words.
    EXPECT_EQ(f.run.list.First()->word, yes ? "cat" : "amicus") << answer;
    EXPECT_EQ(f.run.entryCount, yes ? 2 : 1);
    EXPECT_EQ(f.run.settings.LanguageName, yes ? "Englisch" : "Latein");
    EXPECT_EQ(f.run.settings.ExtraCaptions[0], yes ? "Plural" : "");
    EXPECT_EQ(f.run.currentFileName, yes ? "LATEIN.VOK" : "ALT.VOK");
    EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
  }
}

TEST(LoadVocabulary, AFileThatIsNotThereCostsNoVocabulary) {
  FileCommand f;
  f.Word("amicus", "Freund");
  f.TypeName("TIPPFEHL.VOK");
  f.ExpectMessage("Diese Datei existiert nicht");
  ASSERT_TRUE(f.Run(LoadVocabulary));  // no question was asked
  EXPECT_EQ(f.run.list.First()->word, "amicus");
  EXPECT_EQ(f.run.entryCount, 1);
  EXPECT_EQ(f.t.timer.Delayed(), 3000);
}

TEST(LoadVocabulary, ADirectoryOrEscDoesNothingAndShowsNothing) {
  for (const char* keys : {"o", "\x1b"}) {
    FileCommand f;
    f.Word("amicus", "Freund");
    f.t.keyboard.Type(keys);
    ASSERT_TRUE(f.Run(LoadVocabulary)) << keys;
    EXPECT_EQ(f.t.timer.Delayed(), 0);
    EXPECT_EQ(f.run.entryCount, 1);
    EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
  }
}

// Latein.vok beside LATEIN.VOK: the dialog lists both, the later under its alias,
// and each loads its own words.
TEST(LoadVocabulary, NamesDifferingOnlyInCaseListAndLoadEachItsOwnFile) {
  const char kLower[] = "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\namicus\r\n\r\nFreund\r\n\r\n";
  const struct {
    bool alias;
    const char* firstWord;
    int entries;
  } cases[] = {{false, "cat", 2}, {true, "amicus", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firstWord);
    FileCommand f;
    f.t.folder.Write("VOK/Latein.vok", kLower);
    f.t.keyboard.Press(Scan::End);
    // End lands on the last record, which is the alias; one step up is LATEIN.VOK.
    if (!c.alias) f.t.keyboard.Press(Scan::Up);
    f.t.keyboard.Then([&f] {
      EXPECT_TRUE(f.t.Shows("LATEIN  .VOK"));
      EXPECT_TRUE(f.t.Shows("LAT~"));
    });
    f.t.keyboard.Type("\r\r");
    ASSERT_TRUE(f.Run(LoadVocabulary));
    ASSERT_NE(f.run.list.First(), nullptr);
    EXPECT_EQ(f.run.list.First()->word, c.firstWord);
    EXPECT_EQ(f.run.entryCount, c.entries);
    // Four characters are enough to tell the two apart, and the test does not depend on how the
    // rest of the alias is formed.
    EXPECT_EQ(f.run.currentFileName.substr(0, 4), c.alias ? "LAT~" : "LATE");
  }
}

TEST(MergeVocabulary, AddsTheFileToTheVocabulary) {
  FileCommand f;
  f.Word("dog", "Hund");
  f.run.settings.LanguageName = "Englisch";
  f.ChooseLatein();
  ASSERT_TRUE(f.Run(MergeVocabulary));
  // One word in memory and two in the file make two, not three, because dog with the meaning Hund
  // is in both.
  EXPECT_EQ(f.run.entryCount, 2);
  EXPECT_EQ(f.run.currentFileName, "LATEIN.VOK");
  EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
}

// Given a directory, LoadVocabulary returns without a word, but MergeVocabulary reports a file
// that does not exist. Either way the entries stay as they were.
TEST(MergeVocabulary, ADirectoryIsHandedOnAndIsNoFile) {
  FileCommand f;
  f.Word("amicus", "Freund");
  f.t.keyboard.Type("o");
  f.ExpectMessage("Diese Datei existiert nicht");
  ASSERT_TRUE(f.Run(MergeVocabulary));
  EXPECT_EQ(f.t.timer.Delayed(), 3000);
  EXPECT_EQ(f.run.entryCount, 1);
  EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
}

// ---- Delete file ---------------------------------------------------------------

TEST(DeleteVocabularyFile, AsksBelowTheDialogWithTheFirst25CharactersOfTheName) {
  FileCommand f;
  std::filesystem::create_directories(f.t.folder.File("VOK/UNTERORD"));
  f.t.folder.Write("VOK/UNTERORD/LATEIN.VOK", kVocabularyFile);
  f.run.settings.VocabularyPath = "C:\\VOK\\UNTERORD";
  f.ChooseLatein();
  f.t.keyboard.Then([&] {
    EXPECT_TRUE(f.t.Shows("V o k a b e l d a t e i   l ö s c h e n"));
    EXPECT_EQ(f.t.CharAt(27, 4), "╔");  // the dialog stays, rows 4 to 17
    EXPECT_EQ(f.t.CharAt(52, 17), "╝");
    EXPECT_EQ(f.t.TextAt(1, 18, 2), "╠═");
    EXPECT_EQ(f.t.TextAt(79, 18, 2), "═╣");
    EXPECT_EQ(f.t.TextAt(1, 20, 2), "╠═");
    EXPECT_EQ(f.t.TextAt(79, 20, 2), "═╣");
    // The full name C:\VOK\UNTERORD\LATEIN.VOK has 26 characters, so the last K is dropped.
    EXPECT_EQ(f.t.Row(19),
              "║ Wollen Sie die Datei C:\\VOK\\UNTERORD\\LATEIN.VO wirklich löschen ? (J/N)"
              "      ║");
    // The question starts in column 3 and has 21 characters before the name, which puts the name
    // in columns 24 to 48. After one blank the red text goes on in column 50.
    EXPECT_EQ(f.t.ColourAt(3, 19), LightRed);
    EXPECT_EQ(f.t.ColourAt(24, 19), Yellow);
    EXPECT_EQ(f.t.ColourAt(48, 19), Yellow);
    EXPECT_EQ(f.t.ColourAt(50, 19), LightRed);
  });
  f.t.keyboard.Type("n");
  ASSERT_TRUE(f.Run(DeleteVocabularyFile));
  EXPECT_EQ(f.t.folder.Read("VOK/UNTERORD/LATEIN.VOK"), kVocabularyFile);
  EXPECT_EQ(f.t.timer.Delayed(), 0);
  EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
}

TEST(DeleteVocabularyFile, JDeletesTheFile) {
  FileCommand f;
  f.ChooseLatein();
  f.t.keyboard.Type("j");
  ASSERT_TRUE(f.Run(DeleteVocabularyFile));
  EXPECT_FALSE(f.t.files.Exists("C:\\VOK\\LATEIN.VOK"));
  EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
}

TEST(DeleteVocabularyFile, WhatCannotBeDeletedIsNotAskedFor) {
  // Empty keys stand for choosing LATEIN.VOK from the listing. POSIX lets a read-only file be
  // removed from a writable folder, so in the third case the refusal has to come from the program
  // and not from the host.
  struct Case {
    const char* what;
    mode_t fileMode, folderMode;
    const char* keys;
    const char* message;
  } cases[] = {
      {"no file named", 0644, 0755, "o", "Die Datei sollte schon existieren !"},
      {"a typed name of no file", 0644, 0755, "e\x7fNEU.VOK\ro",
       "Die Datei sollte schon existieren !"},
      {"a read-only file", 0444, 0755, "", "Die Datei sollte schon existieren !"},
      {"a write-protected folder", 0644, 0555, "",
       "Wenn die Diskette schreibgeschützt ist, kann nichts gelöscht werden !"},
  };
  for (const Case& c : cases) {
    FileCommand f;
    chmod(f.t.folder.File("VOK/LATEIN.VOK").c_str(), c.fileMode);
    chmod(f.t.folder.File("VOK").c_str(), c.folderMode);
    if (c.keys[0] == '\0') {
      f.ChooseLatein();
    } else {
      f.t.keyboard.Type(c.keys);
    }
    f.ExpectMessage(c.message);
    ASSERT_TRUE(f.Run(DeleteVocabularyFile)) << c.what;  // no question waits for a key
    EXPECT_EQ(f.t.timer.Delayed(), 3000) << c.what;
    EXPECT_EQ(f.t.folder.Read("VOK/LATEIN.VOK"), kVocabularyFile) << c.what;
    EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\") << c.what;
    // Removing a file needs write permission on its folder, so the folder gets it back before the
    // fixture and its test folder go.
    chmod(f.t.folder.File("VOK").c_str(), 0755);
  }
}

// ---- Every command ---------------------------------------------------------------

TEST(FileCommands, EscInTheDialogEndsInTheStartDirectory) {
  for (Command command : {DeleteVocabularyFile, SaveVocabulary, LoadVocabulary, MergeVocabulary}) {
    FileCommand f;
    f.Word("amicus", "Freund");
    f.run.settings.VocabularyPath = "C:\\VOK";
    f.t.keyboard.Press(Scan::Home);
    f.t.keyboard.Type("\r\r\x1b");  // into C:\VOK (from the root record) and out
    f.t.files.ChangeDirectory("C:\\VOK");
    ASSERT_TRUE(f.Run(command));
    EXPECT_EQ(f.t.files.CurrentDirectory(), "C:\\");
    EXPECT_EQ(f.t.timer.Delayed(), 0);
    EXPECT_EQ(f.run.entryCount, 1);
    EXPECT_TRUE(f.t.files.Exists("C:\\VOK\\LATEIN.VOK"));
  }
}

// ---- Links off the drive -------------------------------------------------------

// C:\VOK holds a link to a folder outside the drive and one to a file there: no
// command lists, reads, writes or deletes anything outside.
TEST(FileCommands, NothingOutsideTheDriveThroughLinks) {
  struct Step {
    const char* name;
    Command command;
    const char* typed;
  };
  const Step steps[] = {
      {"load through the folder link", LoadVocabulary, "AUSSEN\\X.VOK"},
      {"load the file link", LoadVocabulary, "FREMD.VOK"},
      {"merge the file link", MergeVocabulary, "FREMD.VOK"},
      {"save into the folder link", SaveVocabulary, "AUSSEN\\NEU.VOK"},
      {"delete the file link", DeleteVocabularyFile, "FREMD.VOK"},
      {"delete through the folder link", DeleteVocabularyFile, "AUSSEN\\X.VOK"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // This is a folder of its own beside the one that serves as drive C:, reachable from there
    // only through the two links made below.
    testing::TempFolder outside;
    outside.Write("X.VOK", kVocabularyFile);
    FileCommand f;
    ASSERT_EQ(symlink(outside.Path().c_str(), f.t.folder.File("VOK/AUSSEN").c_str()), 0);
    ASSERT_EQ(symlink(outside.File("X.VOK").c_str(), f.t.folder.File("VOK/FREMD.VOK").c_str()), 0);
    f.Word("amicus", "Freund");
    // Run may end before a queued check is reached, and a check that never runs cannot fail. The
    // flag shows that the listing was really looked at.
    bool listed = false;
    f.t.keyboard.Then([&] {
      listed = true;
      EXPECT_TRUE(f.t.Shows("LATEIN")) << "the dialog shows C:\\VOK";
      EXPECT_FALSE(f.t.Shows("AUSSEN"));
      EXPECT_FALSE(f.t.Shows("FREMD"));
    });
    f.TypeName(step.typed);
    // The result is left open, since a refused command may finish or still be waiting for a key;
    // what counts is the state afterwards.
    f.Run(step.command);
    EXPECT_TRUE(listed);
    // A merge that followed the link would add dog and cat to amicus and make three entries.
    EXPECT_EQ(f.run.entryCount, 1) << "nothing was read from outside";
    EXPECT_EQ(f.run.list.First()->word, "amicus");
    EXPECT_EQ(outside.Read("X.VOK"), kVocabularyFile);
    // X.VOK is the one entry there at the start. A NEU.VOK saved through the folder link would
    // make it two, and a deleted X.VOK would make it none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path()), {}), 1)
        << "something was written outside";
  }
}

}  // namespace
}  // namespace lexomat
