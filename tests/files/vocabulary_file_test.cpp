// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/vocabulary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "state/preferences.h"
#include "support/memory_limit.h"
#include "support/sanitizer.h"
#include "support/test_pc.h"
#include "support/vocabulary_text.h"
#include "vocab/comparison_key.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

using testing::CountEntries;
using testing::FileOf;
using testing::Header;
using testing::Listing;
using testing::TestPc;

// Checks saving and loading of vocabulary files against a test PC whose drive C: is a temporary
// host folder. A test fills the word list in memory or puts a file into that folder, runs a save
// or a load, and then compares the file's bytes, the list, the run's settings and the message left
// on the screen. Disk faults, free space, key presses and the heap size are set before the call,
// since they act while it runs. The save tests come down to one rule, that an old file is replaced
// whole or not at all. The load tests cover merging, the language question, refused files and the
// memory reserve.
const std::string kLittleSpace = "Es ist doch etwas wenig Platz auf der Diskette!";
const std::string kDiskFault = "Da stimmt doch etwas mit der Diskette nicht !";
const std::string kMemoryShort = "Achtung! Speicherplatz wird knapp! Ladevorgang wird abgebrochen!";
const std::string kLanguageQuestion =
    "Achtung !! Sprachen stimmen nicht überein ! Trotzdem weitermachen (J/N)";

// A test PC with a run whose start directory is C:\ ; the vocabulary goes with it.
struct Machine {
  explicit Machine(int64_t heapSize = AccountedHeap::kProgramSize) : t(heapSize) {
    run.startDirectory = "C:\\";
  }
  // The run is built on the heap inside t, so the two belong to one object and a Machine is not
  // copied.
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Inserting a word makes it the list's current entry, and the meanings then go to that entry.
  // Words and meanings end up sorted, whatever the order of the calls. Cp437 turns the test's
  // literals into the program's character set, which matters for umlauts such as in "König".
  void Add(std::string_view word, std::initializer_list<std::string_view> meanings) {
    InsertWord(t.heap, run.list, run.entryCount, Cp437(word));
    for (std::string_view m : meanings) AddMeaning(t.heap, run.list, Cp437(m));
  }
  // Works on the current entry, so it has to follow the Add of the word it is meant for; on an
  // empty list there is no entry to dereference.
  void Fields(std::string_view f1, std::string_view f2, std::string_view f3) {
    SetExtraFields(t.heap, *run.list.current, Cp437(f1), Cp437(f2), Cp437(f3));
  }
  // The result tells only that the run came to its end. It is true for a missing or refused file
  // too, so a test must look at Message, the list and the settings to learn what the load did.
  bool Read(const std::string& path) {
    return t.Run([&] { ReadVocabularyFile(t.pc, run, run.list, Cp437(path)); });
  }
  // As with Read, true does not mean that a file was saved: a full or faulty disk also gives true,
  // with a message on the screen.
  bool Write(const std::string& path) {
    return t.Run([&] { WriteVocabularyFile(t.pc, run, run.list, Cp437(path)); });
  }
  // The message on the message screen, once shown with its pause; empty when none was.
  std::string Message() const {
    // A message is known by its pause. A total delay of 0 means that none was shown, and a total
    // other than 3000 fails the test.
    if (t.timer.Delayed() == 0) return "";
    EXPECT_EQ(t.timer.Delayed(), 3000);
    const std::string row = t.TextAt(2, 13, 78);
    // The row is padded with blanks. A row of nothing but blanks gives npos, which has to be
    // caught before substr is called with it.
    const size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
    return first == std::string::npos ? "" : row.substr(first, last - first + 1);
  }
  // A refused or declined load must leave this empty; that is how the tests see that no settings
  // were saved.
  std::string Preferences() const { return t.folder.Read("LEXOMAT2.PRE"); }

  // The order of these two members matters: t is constructed before the run that takes its heap,
  // and destroyed after it.
  TestPc t;
  RunState run{t.heap};
};

TEST(WriteVocabularyFile, WritesTheExampleByteForByteAndLeavesTheListAlone) {
  Machine m;
  m.run.settings.ExtraCaptions = {"Genitiv", "Geschlecht", ""};
  m.Add("mensa", {"Tisch", "Tafel"});
  m.Add("amicus", {"Freund"});
  m.Fields("amici", "m", "");
  // The cursors now stand at known places: current at "amicus", the entry added last, and the
  // meaning cursor at its first meaning. A save that walked the list with the list's own cursors
  // would leave them elsewhere.
  m.run.list.meaningCursor = m.run.list.First()->meanings;
  const VocabularyCursor before = m.run.list;
  const Meaning* const meaningBefore = m.run.list.meaningCursor;

  ASSERT_TRUE(m.Write("C:\\LATEIN.VOK"));
  // The header is five lines: signature, language and three captions, with an empty line for a
  // missing caption. An entry is its word, the extra fields that are not empty, a blank line, the
  // meanings and another blank line. So "amicus" has two field lines before its blank line, and
  // "mensa", without fields, has the blank line directly after the word.
  EXPECT_EQ(m.t.folder.Read("LATEIN.VOK"),
            FileOf({"Lexomat by Quendril", "Latein", "Genitiv", "Geschlecht", "",  //
                    "amicus", "amici", "m", "", "Freund", "",                      //
                    "mensa", "", "Tafel", "Tisch", ""}));
  EXPECT_EQ(m.Message(), "");
  EXPECT_EQ(m.run.list.First(), before.first);
  EXPECT_EQ(m.run.list.current, before.current);
  EXPECT_EQ(m.run.list.meaningCursor, meaningBefore);
}

// The entries run through the combinations of filled and empty extra fields. Empty fields are not
// written, so their positions are lost: "b13" with g1, empty, g3 comes back as g1, g3, and "b2"
// with only the second field comes back with it as the first. Captions have fixed lines and keep
// their places.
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
  // Three empty fields are written like no fields at all: one blank line between word and meaning.
  EXPECT_NE(file.find(FileOf({"c0", "", "leerer Block", ""})), std::string::npos);

  m.run.list.Clear();
  // The count is kept in the run beside the list, so emptying the list by hand needs this reset
  // too; otherwise the load would count on from 8.
  m.run.entryCount = 0;
  EXPECT_EQ(m.t.heap.FreeBytes(), startFigure);
  // Fresh settings make sure that the captions checked below come from the file and are not left
  // over from before the save.
  m.run.settings = Settings{};
  ASSERT_TRUE(m.Read("C:\\RUND.VOK"));
  EXPECT_EQ(Listing(m.run.list),
            "a0=null; a1{g1||}=eins; a2{g1|g2|}=zwei; a3{g1|g2|g3}=drei,dritter; "
            "b13{g1|g3|}=Lücke; b2{g2||}=nur zwei; c0=leerer Block; zuletzt=Ende,Schluss");
  EXPECT_EQ(m.run.entryCount, 8);
  EXPECT_EQ(m.run.settings.LanguageName, "");
  EXPECT_EQ(m.run.settings.ExtraCaptions, (std::array<Text, 3>{"Genitiv", "", "Genus"}));
  EXPECT_EQ(m.Message(), "");

  // Clearing the loaded list must give back the same figure as at the start, so the load keeps no
  // heap memory outside the list's entries.
  m.run.list.Clear();
  EXPECT_EQ(m.t.heap.FreeBytes(), startFigure);
}

// Words and meanings are matched without regard to case, and the spelling in memory wins: "AMICUS"
// adds only "Kamerad" to "amicus", as "FREUND" is already there. Extra fields are replaced only
// when the file has some: "amicus" keeps amici and m, while the "alt" of "mensa" gives way to
// mensae and f. Only "rex" is new, so the count goes from 2 to 3.
TEST(ReadVocabularyFile, MergingAddsOnlyWhatIsNewAndTakesOverTheCaptions) {
  Machine m;
  m.Add("amicus", {"Freund"});
  m.Fields("amici", "m", "");
  m.Add("mensa", {"Tisch"});
  m.Fields("alt", "", "");
  m.run.settings.ExtraCaptions = {"A", "B", "C"};
  m.t.folder.Write("NEU.VOK", Header("Latein", "Genitiv", "Genus") +
                                  FileOf({"AMICUS", "", "FREUND", "Kamerad", "",  //
                                          "mensa", "mensae", "f", "", "Tafel", "tisch", "", "rex",
                                          "regis", "m", "", "König", ""}));
  ASSERT_TRUE(m.Read("C:\\NEU.VOK"));
  EXPECT_EQ(Listing(m.run.list),
            "amicus{amici|m|}=Freund,Kamerad; mensa{mensae|f|}=Tafel,Tisch; rex{regis|m|}=König");
  EXPECT_EQ(m.run.entryCount, 3);
  EXPECT_EQ(m.run.settings.ExtraCaptions, (std::array<Text, 3>{"Genitiv", "Genus", ""}));
  EXPECT_EQ(m.run.currentFileName, "NEU.VOK");
  // The captions taken over are also saved to the preferences by the load itself.
  EXPECT_EQ(DecodeSettings(m.Preferences()).ExtraCaptions, m.run.settings.ExtraCaptions);
  EXPECT_EQ(m.Message(), "");
}

// The question comes only when there are words in memory and the file's language differs from the
// current one, which is "Latein" at the start. With an empty list the file's language is taken
// over without asking, even an empty one. After a yes the words are merged, but the language in
// memory keeps its name.
TEST(ReadVocabularyFile, TheLanguageRule) {
  struct Case {
    bool vocabularyInMemory;
    std::string fileLanguage;
    std::string answer;  // typed when the question comes
    bool asked;
    bool read;
    std::string languageAfter;
  };
  const Case cases[] = {
      {false, "Englisch", "", false, true, "Englisch"},
      {false, "", "", false, true, ""},  // an empty language line empties the name
      {true, "Latein", "", false, true, "Latein"},
      {true, "Englisch", "j", true, true, "Latein"},
      {true, "Englisch", "Y", true, true, "Latein"},
      {true, "Englisch", "N", true, false, "Latein"},
      {true, "latein", "n", true, false, "Latein"},  // case counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileLanguage + " " + c.answer);
    Machine m;
    if (c.vocabularyInMemory) m.Add("alt", {"Alt"});
    m.run.currentFileName = "ALT.VOK";
    m.run.settings.ExtraCaptions = {"A", "B", "C"};
    m.t.folder.Write("NEU.VOK", Header(c.fileLanguage, "X") + FileOf({"neu", "", "Neu", ""}));
    bool asked = false;
    if (!c.answer.empty()) {
      // This step is queued ahead of the answer, so it looks at the screen while the program waits
      // for the key, before the answer can clear the question away.
      m.t.keyboard.Then([&] { asked = m.t.Shows(kLanguageQuestion); });
      m.t.keyboard.Type(c.answer);
    }
    ASSERT_TRUE(m.Read("C:\\NEU.VOK"));
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(m.run.settings.LanguageName, Cp437(c.languageAfter));
    EXPECT_EQ(m.t.timer.Delayed(), 0);  // the question has no pause, nor has a no
    if (c.read) {
      EXPECT_EQ(Listing(m.run.list), c.vocabularyInMemory ? "alt=Alt; neu=Neu" : "neu=Neu");
      EXPECT_EQ(m.run.settings.ExtraCaptions[0], "X");
      EXPECT_EQ(m.run.currentFileName, "NEU.VOK");
      EXPECT_EQ(DecodeSettings(m.Preferences()).LanguageName, Cp437(c.languageAfter));
    } else {
      EXPECT_EQ(Listing(m.run.list), "alt=Alt");
      EXPECT_EQ(m.run.entryCount, 1);
      // The file's header has been read by the time of the question, but its caption "X" must not
      // reach the settings after a no.
      EXPECT_EQ(m.run.settings.ExtraCaptions[0], "A");
      EXPECT_EQ(m.run.currentFileName, "ALT.VOK");
      EXPECT_EQ(m.Preferences(), "");
    }
  }
}

// The language is cut to 13 characters and a caption to 30. The comparison uses the file's uncut
// line, so after the first load "Altgriechisch" in memory differs from "Altgriechisch2" in the
// very same file, and the second load asks.
TEST(ReadVocabularyFile, ALanguageAndCaptionsTooLongAreCutAndMergingAgainAsks) {
  Machine m;
  const std::string longCaption(40, 'c');
  m.t.folder.Write("G.VOK",
                   Header("Altgriechisch2", longCaption) + FileOf({"logos", "", "Wort", ""}));
  ASSERT_TRUE(m.Read("C:\\G.VOK"));
  EXPECT_EQ(m.run.settings.LanguageName, "Altgriechisch");
  EXPECT_EQ(m.run.settings.ExtraCaptions[0], longCaption.substr(0, 30));
  m.t.keyboard.Then([&] { EXPECT_TRUE(m.t.Shows(kLanguageQuestion)); });
  m.t.keyboard.Type("n");
  EXPECT_TRUE(m.Read("C:\\G.VOK"));
  // An empty script proves that the question came and took the key; without it the check queued
  // above would never have run.
  EXPECT_TRUE(m.t.keyboard.ScriptEmpty());
}

TEST(ReadVocabularyFile, FilesThatAreRefusedChangeNothing) {
  struct Case {
    const char* name;
    // An empty string is a file of no bytes, which gets another message than a missing file.
    const char* bytes;  // nullptr: no such file
    std::string message;
  };
  const Case cases[] = {
      {"missing", nullptr, "Diese Datei existiert nicht"},
      {"signature in another case",
       "lexomat by quendril\r\nLatein\r\n\r\n\r\n\r\nneu\r\n\r\nNeu\r\n\r\n",
       "Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!"},
      {"signature with a trailing blank",
       "Lexomat by Quendril \r\nLatein\r\n\r\n\r\n\r\nneu\r\n\r\nNeu\r\n\r\n",
       "Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!"},
      {"empty", "", "Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    m.Add("alt", {"Alt"});
    m.run.currentFileName = "ALT.VOK";
    // The refused files name "Latein", so this language differs from theirs. No key is scripted
    // and no question is expected: the signature is checked before the language.
    m.run.settings.LanguageName = "Englisch";
    if (c.bytes != nullptr) m.t.folder.Write("X.VOK", c.bytes);
    ASSERT_TRUE(m.Read("C:\\X.VOK"));
    EXPECT_EQ(m.Message(), c.message);
    EXPECT_EQ(Listing(m.run.list), "alt=Alt");
    EXPECT_EQ(m.run.settings.LanguageName, "Englisch");
    EXPECT_EQ(m.run.currentFileName, "ALT.VOK");
    EXPECT_EQ(m.Preferences(), "");
  }
}

// Fifty entries "w00" to "w49", each with the meaning "m": 16 + 6 bytes of heap each.
std::string FiftyEntries() {
  std::string body;
  for (int i = 0; i < 50; ++i) {
    // Two digits keep the words equally long, "w07" like "w42", so that each entry costs the same
    // 22 bytes.
    std::string word = "w" + std::to_string(i / 10) + std::to_string(i % 10);
    body += FileOf({word, "", "m", ""});
  }
  return Header() + body;
}

// The reserve of 15000 bytes is checked after an entry, not before it or within it. That is why
// the first entry is read even when the heap is below the reserve from the start.
TEST(ReadVocabularyFile, TheReserveStopsReadingBetweenEntries) {
  struct Case {
    const char* name;
    int64_t heapSize;
    std::string file;
    int32_t entriesRead;
  };
  // The empty line after the word says that there are no extra fields. The file then ends right
  // after its hundredth meaning, without the blank line that closes an entry.
  std::string oneEntryOfManyMeanings = Header() + "viel\r\n\r\n";
  for (int i = 0; i < 100; ++i) oneEntryOfManyMeanings += "Bedeutung " + std::to_string(i) + "\r\n";
  // With 15000 + 66 bytes, three entries of 22 leave 15000 and the fourth leaves 14978, which is
  // below the reserve. With 15000 + 10 the first entry already leaves 14988, so "zwei" is not
  // read.
  const Case cases[] = {
      // After three entries exactly 15000 bytes are free: reading goes on; after the
      // fourth it stops.
      {"stops after the entry that takes the reserve", 15000 + 3 * 22, FiftyEntries(), 4},
      {"the first entry is always read", 1000, FiftyEntries(), 1},
      {"the last entry read below the reserve", 15000 + 10,
       Header() + FileOf({"eins", "", "m", "", "zwei", "", "m", ""}), 1},
      // A heap too small for the entry's meanings: it keeps those that fit.
      {"an entry too large for the heap", 400, oneEntryOfManyMeanings, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m(c.heapSize);
    m.t.folder.Write("VIEL.VOK", c.file);
    ASSERT_TRUE(m.Read("C:\\VIEL.VOK"));
    EXPECT_EQ(m.Message(), kMemoryShort);
    EXPECT_EQ(CountEntries(m.run.list), c.entriesRead);
    EXPECT_EQ(m.run.entryCount, c.entriesRead);
    // A load stopped for lack of memory still counts as a load: unlike a refused file, it sets the
    // file name and saves the preferences.
    EXPECT_EQ(m.run.currentFileName, "VIEL.VOK");
    EXPECT_NE(m.Preferences(), "");
  }
  // The last case's entry holds as many meanings as the heap could take.
  Machine m(400);
  m.t.folder.Write("VIEL.VOK", oneEntryOfManyMeanings);
  ASSERT_TRUE(m.Read("C:\\VIEL.VOK"));
  int meanings = 0;
  for (const Meaning* meaning = m.run.list.First()->meanings; meaning != nullptr;
       meaning = meaning->next)
    ++meanings;
  // The two bounds work together: more than five meanings show that the entry was not given up as
  // a whole, and fewer than 108 free bytes out of 400 show that it was not cut short early.
  EXPECT_GT(meanings, 5);
  EXPECT_LT(m.t.heap.FreeBytes(), 3 + 3 * 35);
}

// Too little room: an old file stays byte for byte (a part of a vocabulary never takes
// the place of the whole); a new file holds the complete entries written up to then.
TEST(WriteVocabularyFile, FreeSpaceThresholds) {
  struct Case {
    std::vector<int64_t> freeSpace;  // before writing, then after each entry
    int entriesWritten;              // -1: no file is written
    std::string message;
  };
  // Saving needs more than 500 bytes free to begin, so 500 writes nothing and 501 starts. After an
  // entry at least 300 must be left: 501, 300, 299 stops after the second entry, and 501, 299
  // after the first.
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
        // The meaning is the word's capital letter, "A" for "a", to match the entries above.
        m.Add(word, {std::string(1, static_cast<char>(word[0] - 'a' + 'A'))});
      }
      if (oldFile) m.t.folder.Write("V.VOK", "alt");
      // Set only now, just before the save, so that the save itself takes the figures from the
      // first one on.
      m.t.disk.SetFreeSpaceSequence(c.freeSpace);
      ASSERT_TRUE(m.Write("C:\\V.VOK"));
      std::string expected = oldFile ? "alt" : "";
      // An incomplete save shows only where there was no file before. Over an old file the
      // expected bytes stay "alt" unless the three entries were written.
      if (c.entriesWritten == 3 || (c.entriesWritten >= 0 && !oldFile)) {
        expected = Header();
        for (int i = 0; i < c.entriesWritten; ++i) expected += entries[i];
      }
      // Existence is asked first because a new file may rightly be absent here, when the space was
      // too small to begin.
      EXPECT_EQ(std::filesystem::exists(m.t.folder.File("V.VOK")) ? m.t.folder.Read("V.VOK") : "",
                expected);
      EXPECT_EQ(m.Message(), c.message);
      EXPECT_EQ(CountEntries(m.run.list), 3);
      // The count covers the whole folder, so it also shows that a save writes no preferences
      // file, in contrast to a load.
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
  // Writes are counted by line from 0. The header takes 0 to 4, "neu" 5 to 8 and "rex" 9 to 12, so
  // 7 hits the meaning "Neu" and 12 the blank line that ends the file. The rename cases fail after
  // the contents were written in full.
  const Case cases[] = {
      {"cannot be created", {.failCreateAt = 0}},
      {"the signature", {.failWriteAt = 0}},
      {"within an entry", {.failWriteAt = 7}},
      {"the last line", {.failWriteAt = 12}},
      {"putting it in place", {.failRenameAt = 0}},
      {"no room within an entry", {.failWriteAt = 7, .error = ENOSPC}},
      {"no room when it is put in place", {.failRenameAt = 0, .error = EDQUOT}},
  };
  const std::string old =
      FileOf({"Lexomat by Quendril", "Latein", "", "", "", "alt", "", "Alt", ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine m;
    m.Add("neu", {"Neu"});
    m.Add("rex", {"König"});
    m.t.folder.Write("V.VOK", old);
    m.t.disk.Faults() = c.faults;
    ASSERT_TRUE(m.Write("C:\\V.VOK"));
    // ENOSPC and EDQUOT, a full disk and a used-up quota, are told as too little room. Cases that
    // name no error keep EIO and get the general disk message.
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
  // Names are relative to the root and begin with "/", as in "/SUB/" or "/SUB/V.VOK=...", so trees
  // under different roots can be compared directly.
  std::vector<std::string> all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = e.path().string().substr(root.size());
    all.push_back(e.is_directory() ? name + "/" : name + "=" + testing::ReadHostFile(e.path()));
  }
  // Directory iteration has no fixed order; without sorting, two equal trees could compare
  // unequal.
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
  const std::string old =
      FileOf({"Lexomat by Quendril", "Latein", "", "", "", "alt", "", "Alt", ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m;
    m.Add("neu", {"Neu"});
    testing::TempFolder outside;
    std::filesystem::create_directories(m.t.folder.File("SUB/TIEF"));
    m.t.folder.Write("LATEIN.VOK", old);
    if (*c.oldFile != '\0') m.t.folder.Write(c.oldFile, old);
    // Taken after the old files are in place and before the save, so a temporary file left behind
    // would show up as a difference.
    const std::vector<std::string> before = HostTree(m.t.folder.Path());
    int moves = 0;
    m.t.disk.BeforeStep([&](DiskHooks::Step step) {
      std::error_code error;
      if (step == DiskHooks::Step::kRename) {
        // The form with an error code does not throw inside the save. Should the step come again,
        // SUB is already gone, the rename fails and the move is not counted twice.
        std::filesystem::rename(m.t.folder.File("SUB"), outside.File("SUB"), error);
        if (!error) ++moves;
      }
    });
    ASSERT_TRUE(m.Write(c.path));
    // Shows that the folder really left the drive during the save; otherwise the checks below
    // would say nothing about this case.
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(m.Message(), kDiskFault);
    // What left the drive is as it was when it left.
    std::vector<std::string> moved;
    for (const std::string& entry : before) {
      // A prefix test: rfind from position 0 can match only at the start, so LATEIN.VOK in the
      // root is left out.
      if (entry.rfind("/SUB", 0) == 0) moved.push_back(entry);
    }
    // The temporary file was made before the move and left the drive with the folder, so this also
    // checks that it is removed from there.
    EXPECT_EQ(HostTree(outside.Path()), moved);
    EXPECT_EQ(m.t.folder.Read("LATEIN.VOK"), old);
    EXPECT_EQ(CountEntries(m.run.list), 1);
    m.t.disk.BeforeStep(nullptr);
    // The same list is saved again in the root, which still exists, to show that the failed save
    // cost no words.
    ASSERT_TRUE(m.Write("C:\\NEU.VOK"));
    EXPECT_NE(m.t.folder.Read("NEU.VOK").find("neu"), std::string::npos);
  }
}

// A long file keeps the program busy for a while: the display is brought up to date
// before the first entry is read.
TEST(ReadVocabularyFile, TheDisplayIsUpToDateBeforeTheEntriesAreRead) {
  Machine m;
  m.t.folder.Write("REX.VOK", Header() + FileOf({"rex", "", "König", ""}));
  int32_t entriesWhenShown = -1;
  m.t.timer.WhenDelayed([&](int milliseconds) {
    // Bringing the display up to date appears as a delay of 0 milliseconds. Only the first one is
    // recorded, and -1 stands for none so far; a value of 1 would mean that the entry was read
    // first.
    if (milliseconds == 0 && entriesWhenShown < 0) entriesWhenShown = m.run.entryCount;
  });
  ASSERT_TRUE(m.Read("C:\\REX.VOK"));
  EXPECT_EQ(entriesWhenShown, 0);
  EXPECT_EQ(m.run.entryCount, 1);
}

TEST(ReadVocabularyFile, TheCurrentFileNameIsNameAndExtensionAlone) {
  Machine m;
  std::filesystem::create_directory(m.t.folder.File("VOK"));
  m.t.folder.Write("VOK/LATEIN.VOK", Header("Latein") + FileOf({"rex", "", "König", ""}));
  ASSERT_TRUE(m.Read("C:\\VOK\\LATEIN.VOK"));
  EXPECT_EQ(m.run.currentFileName, "LATEIN.VOK");
  // Loading from a subfolder must not change the current directory of the drive.
  EXPECT_EQ(m.t.files.CurrentDirectory(), "C:\\");
}

// A file of 4 GiB that is no vocabulary file, merged with far less memory than its
// size: its first line gets the message, and the words in memory stay.
TEST(ReadVocabularyFile, AHugeFileThatIsNoVocabularyIsRefusedByItsFirstLine) {
  if (testing::kAddressSanitizer)
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
  Machine m;
  m.Add("amare", {"lieben"});
  m.Add("domus", {"Haus"});
  m.t.folder.Write("GROSS.VOK", "Kein Vokabular\r\n");
  // truncate lengthens the file with zeros that take up no disk space. The first line stays the
  // short text written above.
  ASSERT_EQ(truncate(m.t.folder.File("GROSS.VOK").c_str(), int64_t{4} << 30), 0);
  // The limit of 256 MiB is a sixteenth of the file's size, so a load that took the whole file
  // into memory would fail. The results are joined into the one value that the function returns.
  EXPECT_TRUE(testing::WithinMemoryLimit(256LL << 20, [&] {
    const bool read = m.Read("C:\\GROSS.VOK");
    const bool told =
        m.Message() == "Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!";
    return read && told && m.run.entryCount == 2 && CountEntries(m.run.list) == 2;
  }));
}

// A sparse file of a terabyte, one line of zeros, named for loading: its first line is
// refused after no more than the longest line was read, so the message comes at once.
TEST(ReadVocabularyFile, ATerabyteOfZerosIsRefusedAtOnce) {
  Machine m;
  m.t.folder.Write("TERA.VOK", "");
  // The file has no line end at all, so a reader that looked for one without a length limit would
  // go through 2 to the power of 40 bytes.
  ASSERT_EQ(truncate(m.t.folder.File("TERA.VOK").c_str(), int64_t{1} << 40), 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(m.Read("C:\\TERA.VOK"));
  // The message's pause of 3000 milliseconds is only counted by the test timer and not waited for,
  // or this bound of two seconds could not hold.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(m.Message(), "Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!");
  EXPECT_EQ(m.run.entryCount, 0);
}

}  // namespace
}  // namespace lexomat
