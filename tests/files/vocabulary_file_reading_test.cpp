// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a vocabulary file: merging with the words in memory, the language rule, the
// files refused, and the memory's reserve.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "state/preferences.h"
#include "support/memory_limit.h"
#include "support/sanitizer.h"
#include "support/vocabulary_machine.h"
#include "support/vocabulary_text.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

using testing::CountEntries;
using testing::FileOf;
using testing::Header;
using testing::Listing;
using Machine = testing::VocabularyMachine;

const std::string kMemoryShort = "Achtung! Speicherplatz wird knapp! Ladevorgang wird abgebrochen!";
const std::string kLanguageQuestion =
    "Achtung !! Sprachen stimmen nicht überein ! Trotzdem weitermachen (J/N)";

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
  EXPECT_EQ(DecodeSettings(m.Preferences()).ExtraCaptions, m.run.settings.ExtraCaptions);
  EXPECT_EQ(m.Message(), "");
}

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
      EXPECT_EQ(m.run.settings.ExtraCaptions[0], "A");
      EXPECT_EQ(m.run.currentFileName, "ALT.VOK");
      EXPECT_EQ(m.Preferences(), "");
    }
  }
}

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
  EXPECT_TRUE(m.t.keyboard.ScriptEmpty());
}

TEST(ReadVocabularyFile, FilesThatAreRefusedChangeNothing) {
  struct Case {
    const char* name;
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
    std::string word = "w" + std::to_string(i / 10) + std::to_string(i % 10);
    body += FileOf({word, "", "m", ""});
  }
  return Header() + body;
}

TEST(ReadVocabularyFile, TheReserveStopsReadingBetweenEntries) {
  struct Case {
    const char* name;
    int64_t heapSize;
    std::string file;
    int32_t entriesRead;
  };
  std::string oneEntryOfManyMeanings = Header() + "viel\r\n\r\n";
  for (int i = 0; i < 100; ++i) oneEntryOfManyMeanings += "Bedeutung " + std::to_string(i) + "\r\n";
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
  EXPECT_GT(meanings, 5);
  EXPECT_LT(m.t.heap.FreeBytes(), 3 + 3 * 35);
}

// A long file keeps the program busy for a while: the display is brought up to date
// before the first entry is read.
TEST(ReadVocabularyFile, TheDisplayIsUpToDateBeforeTheEntriesAreRead) {
  Machine m;
  m.t.folder.Write("REX.VOK", Header() + FileOf({"rex", "", "König", ""}));
  int32_t entriesWhenShown = -1;
  m.t.timer.WhenDelayed([&](int milliseconds) {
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
  ASSERT_EQ(truncate(m.t.folder.File("GROSS.VOK").c_str(), int64_t{4} << 30), 0);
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
  ASSERT_EQ(truncate(m.t.folder.File("TERA.VOK").c_str(), int64_t{1} << 40), 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(m.Read("C:\\TERA.VOK"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(m.Message(), "Achtung !!! Keine Lexomat Vokabeldatei !!! Keine Vokabel geladen !!");
  EXPECT_EQ(m.run.entryCount, 0);
}

}  // namespace
}  // namespace lexomat
