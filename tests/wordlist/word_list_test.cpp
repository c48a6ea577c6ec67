#include "wordlist/word_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "files/vocabulary_file.h"
#include "support/test_pc.h"
#include "support/vocabulary_text.h"
#include "wordlist/word_list_files.h"

namespace lexomat {
namespace {

using testing::FileOf;
using testing::Header;
using testing::TempFolder;
using testing::TestPc;

// A vocabulary with captions, extra fields, umlauts, a word given twice, meanings out
// of key order and a meaning that holds the separator and a backslash.
std::string SampleVocabulary() {
  return Header("Latein", "Genitiv", "Genus", "") +
         FileOf({"amicus", "amici", "männlich", "", "Freund", "Kamerad", ""}) +
         FileOf({"mensa", "", "Tisch", "Tafel; Mahl", ""}) +
         FileOf({"Übung", "", "exercitatio", "C:\\Weg\\", ""}) +
         FileOf({"amicus", "", "Gefährte", ""});
}

// What the program itself makes of a file: loading it, then saving it.
std::string LoadedAndSaved(const std::string& bytes) {
  TestPc t;
  RunState run;
  run.startDirectory = "C:\\";
  t.folder.Write("IN.VOK", bytes);
  t.Run([&] {
    ReadVocabularyFile(t.pc, run, run.list, "C:\\IN.VOK");
    WriteVocabularyFile(t.pc, run, run.list, "C:\\OUT.VOK");
  });
  ClearList(t.heap, run.list);
  return t.folder.Read("OUT.VOK");
}

TEST(WordList, ExportThenImportGivesWhatLoadingAndSavingGive) {
  TempFolder folder;
  folder.Write("IN.VOK", SampleVocabulary());
  std::ostringstream out, errors;
  ASSERT_EQ(ExportWordList(folder.File("IN.VOK"), folder.File("liste.txt"), out, errors), 0);
  ASSERT_EQ(ImportWordList(folder.File("liste.txt"), folder.File("NEU.VOK"), "", errors), 0);
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(folder.Read("NEU.VOK"), LoadedAndSaved(SampleVocabulary()));

  const std::string list = folder.Read("liste.txt");
  EXPECT_EQ(list.substr(0, list.find("amicus")),
            "#separator:tab\n#html:false\n#columns:Latein\tDeutsch\tGenitiv\tGenus\tFeld 3\n");
  EXPECT_NE(list.find("amicus\tFreund; Gefährte; Kamerad\tamici\tmännlich\n"), std::string::npos);
  EXPECT_NE(list.find("mensa\tTafel\\; Mahl; Tisch\n"), std::string::npos);
  EXPECT_NE(list.find("Übung\tC:\\\\Weg\\\\; exercitatio\n"), std::string::npos);
  // To standard output the same text.
  std::ostringstream shown;
  ASSERT_EQ(ExportWordList(folder.File("IN.VOK"), "", shown, errors), 0);
  EXPECT_EQ(shown.str(), list);
}

TEST(WordList, APlainListFromASpreadsheetIsEnough) {
  TempFolder folder;
  folder.Write("liste.txt", "\xEF\xBB\xBFHaus\thouse\r\ndog\tHund; Rüde\r\n\r\nHaus\tbuilding\r\n");
  std::ostringstream errors;
  ASSERT_EQ(ImportWordList(folder.File("liste.txt"), folder.File("E.VOK"), "Englisch", errors), 0);
  EXPECT_EQ(folder.Read("E.VOK"),
            Header("Englisch") + FileOf({"dog", "", "Hund", "Rüde", "",  //
                                         "Haus", "", "building", "house", ""}));
}

TEST(WordList, ABadLineWritesNothingAndIsNamed) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"Katze€\tcat", "Zeile 3: ein Wort mit einem Zeichen außerhalb von Codepage 437"},
      {"cat\tKatze\t€", "Zeile 3: ein Zusatzfeld mit einem Zeichen außerhalb von Codepage 437"},
      {"cat", "Zeile 3: keine Bedeutung"},
      {"cat\t ; ", "Zeile 3: keine Bedeutung"},
      {"\tKatze", "Zeile 3: kein Wort"},
      {"cat\tKatze\ta\tb\tc\td", "Zeile 3: mehr als fünf Spalten"},
      {"cat\txxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "Zeile 3: eine Bedeutung länger als 35"},
      {"\xC3\x28\tKatze", "Zeile 3: ein Wort mit einem Zeichen außerhalb von Codepage 437"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempFolder folder;
    folder.Write("liste.txt", std::string("#separator:tab\nHaus\thouse\n") + c.line + "\n");
    folder.Write("ALT.VOK", "bleibt");
    std::ostringstream errors;
    EXPECT_EQ(ImportWordList(folder.File("liste.txt"), folder.File("ALT.VOK"), "", errors), 1);
    EXPECT_NE(errors.str().find(c.problem), std::string::npos) << errors.str();
    EXPECT_EQ(folder.Read("ALT.VOK"), "bleibt");
  }
}

TEST(WordList, OnlyAFileIsReplaced) {
  TempFolder folder;
  folder.Write("liste.txt", "Haus\thouse\n");
  ASSERT_EQ(mkfifo(folder.File("ROHR.VOK").c_str(), 0644), 0);
  std::filesystem::create_directory(folder.File("ORDNER.VOK"));
  std::ostringstream errors;
  for (const char* target : {"ROHR.VOK", "ORDNER.VOK"}) {
    EXPECT_EQ(ImportWordList(folder.File("liste.txt"), folder.File(target), "", errors), 1);
  }
  struct stat st;
  ASSERT_EQ(stat(folder.File("ROHR.VOK").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_NE(errors.str().find("lässt sich nicht schreiben"), std::string::npos);
}

TEST(WordList, WhatIsNoVocabularyIsNotExported) {
  TempFolder folder;
  folder.Write("X.VOK", "Kein Vokabular\r\n");
  std::ostringstream out, errors;
  EXPECT_EQ(ExportWordList(folder.File("X.VOK"), "", out, errors), 1);
  EXPECT_EQ(ExportWordList(folder.File("FEHLT.VOK"), "", out, errors), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(errors.str().find("keine Lexomat-Vokabeldatei"), std::string::npos);
  EXPECT_NE(errors.str().find("lässt sich nicht lesen"), std::string::npos);
}

}  // namespace
}  // namespace lexomat
