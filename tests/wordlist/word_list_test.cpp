// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/vocabulary_file.h"
#include "host/conversion_files.h"
#include "support/code_page_text.h"
#include "support/test_pc.h"
#include "support/vocabulary_text.h"
#include "wordlist/word_list_files.h"

namespace lexomat {
namespace {

using testing::FileOf;
using testing::Header;
using testing::InCodePage;
using testing::TempFolder;
using testing::TestPc;

// A vocabulary with captions, extra fields, umlauts, a word given twice, meanings out
// of key order, a meaning that holds the separator and a backslash, and words that
// begin with "#" and a quote.
std::string SampleVocabulary() {
  // In each record the word comes first, then its extra fields up to an empty line, then its
  // meanings up to another empty line. The first amicus thus has two fields and two meanings, and
  // mensa has no fields.
  return Header("Latein", "Genitiv", "Genus", "") +
         FileOf({"amicus", "amici", "männlich", "", "Freund", "Kamerad", ""}) +
         FileOf({"mensa", "", "Tisch", "Tafel; Mahl", ""}) +
         FileOf({"Übung", "", "exercitatio", "C:\\Weg\\", ""}) +
         FileOf({"#include", "", "einschließen", ""}) +
         FileOf({"\"dixit\"", "", "er sagte \"so\"", ""}) + FileOf({"amicus", "", "Gefährte", ""});
}

// What the program itself makes of a file: loading it, then saving it.
std::string LoadedAndSaved(const std::string& bytes) {
  // Serves as the expected result for the import tests: the bytes go through the program's own
  // reader and writer, so the tests need not restate how it treats repeated words and the order of
  // meanings.
  TestPc t;
  RunState run{t.heap};
  run.startDirectory = "C:\\";
  t.folder.Write("IN.VOK", bytes);
  // The folder of the test PC is its drive C:, so IN.VOK must be written before this runs, and
  // OUT.VOK can be read from the host side afterwards.
  t.Run([&] {
    ReadVocabularyFile(t.pc, run, run.list, "C:\\IN.VOK");
    WriteVocabularyFile(t.pc, run, run.list, "C:\\OUT.VOK");
  });
  return t.folder.Read("OUT.VOK");
}

// A descriptor on a file of the folder, for standard input or output.
class Descriptor {
 public:
  // The mode 0644 matters only when the flags include O_CREAT. A failed open leaves -1, which the
  // destructor leaves alone.
  Descriptor(const std::string& path, int flags) : fd_(open(path.c_str(), flags, 0644)) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same number a second time, when it might already belong to another open
  // file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The conversions on the host's files, with standard input and output on the
// descriptors given.
int ExportOnHost(const std::string& vocabulary, const std::string& list, std::ostream& errors,
                 StandardStreams streams = {}) {
  // Paths are passed on as they are, so "-" reaches the conversion and selects the standard
  // stream. The result is the exit code, and messages go to the stream given.
  HostConversionFiles files(streams);
  return ExportWordList(files, vocabulary, list, CodePage::Pc437(), errors);
}
int ImportOnHost(const std::string& list, const std::string& vocabulary, std::ostream& errors,
                 StandardStreams streams = {}) {
  // Uses the default options; tests that need a language, merging or forcing go through Import
  // below.
  HostConversionFiles files(streams);
  return ImportWordList(files, list, vocabulary, {}, CodePage::Pc437(), errors);
}

// Takes bare names and puts them in the folder, so a "-" given here would name a file and not
// standard input. The options are given in braces by position: language, merge, force, and last
// the leave to skip bad lines.
int Import(const TempFolder& folder, const std::string& list, const std::string& vocabulary,
           std::ostream& errors, ImportOptions options = {}) {
  HostConversionFiles files;
  return ImportWordList(files, folder.File(list), folder.File(vocabulary), options,
                        CodePage::Pc437(), errors);
}

TEST(WordList, ExportThenImportGivesWhatLoadingAndSavingGive) {
  // Both formats must lead to the same vocabulary file; the last name has its ending in capitals.
  for (const char* list : {"liste.txt", "liste.kvtml", "LISTE.KVTML"}) {
    SCOPED_TRACE(list);
    TempFolder folder;
    folder.Write("IN.VOK", SampleVocabulary());
    std::ostringstream errors;
    ASSERT_EQ(ExportOnHost(folder.File("IN.VOK"), folder.File(list), errors), 0);
    ASSERT_EQ(Import(folder, list, "NEU.VOK", errors), 0);
    EXPECT_EQ(errors.str(), "");
    // Compared with the reloaded file and not with the sample itself, because the sample gives
    // amicus twice and its meanings out of order.
    EXPECT_EQ(folder.Read("NEU.VOK"), LoadedAndSaved(SampleVocabulary()));
  }
}

TEST(WordList, TheDashIsStandardInputAndOutput) {
  TempFolder folder;
  folder.Write("IN.VOK", SampleVocabulary());
  std::ostringstream errors;
  {
    // The inner block closes the descriptor before the file is read below. The pair in braces is
    // standard input, then standard output.
    Descriptor out(folder.File("aus.txt"), O_WRONLY | O_CREAT | O_TRUNC);
    ASSERT_EQ(ExportOnHost(folder.File("IN.VOK"), "-", errors, {0, out.fd()}), 0);
  }
  ASSERT_EQ(ExportOnHost(folder.File("IN.VOK"), folder.File("datei.txt"), errors), 0);
  EXPECT_EQ(folder.Read("aus.txt"), folder.Read("datei.txt"));
  // A line that starts with "#" would look like a header line such as "#columns:", so the word is
  // quoted. The line breaks on both sides show that the line ends after the meaning, with no tabs
  // for the empty fields.
  EXPECT_NE(folder.Read("aus.txt").find("\n\"#include\"\teinschließen\n"), std::string::npos);
  {
    Descriptor in(folder.File("aus.txt"), O_RDONLY);
    // Now the list just exported is the input, and the descriptor takes the place of standard
    // input.
    ASSERT_EQ(ImportOnHost("-", folder.File("NEU.VOK"), errors, {in.fd(), 1}), 0);
  }
  EXPECT_EQ(folder.Read("NEU.VOK"), LoadedAndSaved(SampleVocabulary()));
  // A file named "-" is reached as "./-".
  folder.Write("-", "Haus\thouse\n");
  // The path holds the folder in front of the dash, so it is not the bare "-" that stands for
  // standard input.
  ASSERT_EQ(ImportOnHost(folder.File("-"), folder.File("E.VOK"), errors), 0);
  EXPECT_EQ(errors.str(), "");
}

TEST(WordList, AFailedWriteIsAnErrorAndLeavesNoHalfFile) {
  TempFolder folder;
  folder.Write("IN.VOK", SampleVocabulary());
  std::ostringstream errors;
  {
    // On Linux, writing to /dev/full fails as if the disk had no room left, which gives a write
    // error without filling anything.
    Descriptor full("/dev/full", O_WRONLY);
    ASSERT_GE(full.fd(), 0);
    EXPECT_EQ(ExportOnHost(folder.File("IN.VOK"), "-", errors, {0, full.fd()}), 1);
  }
  EXPECT_NE(errors.str().find("lexomat2: Standardausgabe: "), std::string::npos) << errors.str();
  // A reader that went away: an error, not the end of the program.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // With the reading end closed before the export starts, writing to the pipe fails. The signal
  // SIGPIPE that comes with it would by default end the whole test program, so getting the code 1
  // back shows that it does not.
  close(pipeEnds[0]);
  EXPECT_EQ(ExportOnHost(folder.File("IN.VOK"), "-", errors, {0, pipeEnds[1]}), 1);
  close(pipeEnds[1]);
  // Into a folder that is not there, or over a folder: nothing is left behind.
  std::filesystem::create_directory(folder.File("ORDNER.txt"));
  EXPECT_EQ(ExportOnHost(folder.File("IN.VOK"), folder.File("fehlt/x.txt"), errors), 1);
  EXPECT_EQ(ExportOnHost(folder.File("IN.VOK"), folder.File("ORDNER.txt"), errors), 1);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++files;
  }
  // The two are IN.VOK and the folder ORDNER.txt. A temporary or half-written file left by one of
  // the failed exports would raise the count.
  EXPECT_EQ(files, 2);
}

TEST(WordList, AnExistingVocabularyFileIsReplacedOrMergedOnlyWhenAsked) {
  TempFolder folder;
  // The first column names the language and the third gives the caption of field 1, so this list
  // agrees with the header of ALT.VOK below and can be merged into it.
  folder.Write("liste.txt", "#columns:Latein\tDeutsch\tGenitiv\nmensa\tTisch\tmensae\n");
  const std::string old = Header("Latein", "Genitiv") + FileOf({"amicus", "", "Freund", ""});
  folder.Write("ALT.VOK", old);
  std::ostringstream errors;
  // Without merge or force the existing file must stay byte for byte as it was, and the message
  // names both options.
  EXPECT_EQ(Import(folder, "liste.txt", "ALT.VOK", errors), 1);
  EXPECT_EQ(folder.Read("ALT.VOK"), old);
  EXPECT_EQ(errors.str(), "lexomat2: " + folder.File("ALT.VOK") +
                              ": gibt es schon; --merge nimmt die Wörter hinzu, --force ersetzt "
                              "die Datei\n");
  // A different language is no merge.
  EXPECT_EQ(Import(folder, "liste.txt", "ALT.VOK", errors, {"Englisch", true}), 1);
  EXPECT_EQ(folder.Read("ALT.VOK"), old);

  EXPECT_EQ(Import(folder, "liste.txt", "ALT.VOK", errors, {"", true}), 0);
  // FileOf takes several records in one list: amicus from the old file is kept, and mensa from the
  // list comes after it.
  EXPECT_EQ(folder.Read("ALT.VOK"),
            Header("Latein", "Genitiv") + FileOf({"amicus", "", "Freund", "",  //
                                                  "mensa", "mensae", "", "Tisch", ""}));
  // With force the old content does not matter: amicus is gone, and the language from the options
  // stands in the header in place of Latein, while the caption still comes from the list.
  EXPECT_EQ(Import(folder, "liste.txt", "ALT.VOK", errors, {"Englisch", false, true}), 0);
  EXPECT_EQ(folder.Read("ALT.VOK"),
            Header("Englisch", "Genitiv") + FileOf({"mensa", "mensae", "", "Tisch", ""}));
}

TEST(WordList, ABadLineWritesNothingUnlessTheGoodOnesAreWanted) {
  TempFolder folder;
  folder.Write("liste.txt", "Haus\thouse\nKatze\tcat, żaba\n\"a\"b\tc\nHund\tdog\n");
  std::ostringstream errors;
  EXPECT_EQ(Import(folder, "liste.txt", "NEU.VOK", errors), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("NEU.VOK")));
  const std::string named = "lexomat2: " + folder.File("liste.txt");
  // Both bad lines are reported in one run, not just the first, and the last message says that
  // nothing was written.
  EXPECT_EQ(errors.str(), named + ":2:12: Zeichen U+017C „ż“ fehlt in Codepage 437\n" + named +
                              ":3: Text nach dem schließenden Anführungszeichen\n" +
                              "lexomat2: " + folder.File("NEU.VOK") + ": nichts geschrieben\n");
  std::ostringstream skipped;
  // Code 3 means that the file was written but lines were left out, which sets it apart from 0 for
  // a full import and 1 for none.
  EXPECT_EQ(Import(folder, "liste.txt", "NEU.VOK", skipped, {"", false, false, true}), 3);
  EXPECT_EQ(folder.Read("NEU.VOK"),
            Header() + FileOf({"Haus", "", "house", "", "Hund", "", "dog", ""}));
  EXPECT_EQ(skipped.str(), named + ":2:12: Zeichen U+017C „ż“ fehlt in Codepage 437\n" + named +
                               ":3: Text nach dem schließenden Anführungszeichen\n");
}

TEST(WordList, DuplicatesMergeAndDifferentFieldsAreTold) {
  TempFolder folder;
  folder.Write("liste.txt", "amicus\tFreund\tamici\namicus\tKamerad\namicus\tGefährte\tamicae\n");
  std::ostringstream errors;
  EXPECT_EQ(Import(folder, "liste.txt", "NEU.VOK", errors), 0);
  // The meanings of the three lines are gathered in one record and come out in order, Gefährte
  // before Kamerad, although the list gives them the other way round.
  EXPECT_EQ(folder.Read("NEU.VOK"),
            Header() + FileOf({"amicus", "amicae", "", "Freund", "Gefährte", "Kamerad", ""}));
  EXPECT_EQ(errors.str(), "lexomat2: " + folder.File("liste.txt") +
                              ":3: „amicus“ kam schon mit anderen Zusatzfeldern vor; es gelten die "
                              "von Zeile 3\n");
}

TEST(WordList, ALibreOfficeCsvWithAHeaderRowNeedsNoOptions) {
  TempFolder folder;
  // The text starts with a UTF-8 byte order mark. The header row supplies the language and the
  // caption, the semicolon inside quotes parts two meanings, and the commas there do not part
  // columns.
  folder.Write("vokabeln.csv",
               "\xEF\xBB\xBF\"Englisch\",\"Deutsch\",\"Aussprache\"\r\n"
               "\"dog\",\"Hund; Rüde\",\r\n"
               "\"house\",\"Haus, Gebäude\",\"haʊs\"\r\n");
  std::ostringstream errors;
  // The ʊ in the last row has no place in code page 437, so with leave to skip bad lines the row
  // for house is dropped and the code is 3.
  EXPECT_EQ(Import(folder, "vokabeln.csv", "E.VOK", errors, {"", false, false, true}), 3);
  EXPECT_EQ(folder.Read("E.VOK"),
            Header("Englisch", "Aussprache") + FileOf({"dog", "", "Hund", "Rüde", ""}));
}

TEST(WordList, ACsvFromExcelInTheWindowsCodePageNeedsNoOptions) {
  TempFolder folder;
  // The literal is split after \xFC because a hexadecimal escape takes in each hex digit that
  // follows, and the d and e of "de" are such digits. The lone \xFC is not valid UTF-8.
  folder.Write("excel.csv",
               "dog;\"Hund; R\xFC"
               "de\"\r\n\x84quote\x93;Zitat \x96 Anf\xFChrung\r\n");
  std::ostringstream errors;
  EXPECT_EQ(Import(folder, "excel.csv", "E.VOK", errors), 0) << errors.str();
  // The typographic quotes and the dash of the Windows code page arrive in their plain forms. The
  // quoted word now stands before dog, though the list has it second: the import sorts the words.
  EXPECT_EQ(folder.Read("E.VOK"), Header() + FileOf({"\"quote\"", "", "Zitat - Anführung", "",  //
                                                     "dog", "", "Hund", "Rüde", ""}));
}

TEST(WordList, OnlyAFileIsReplaced) {
  TempFolder folder;
  folder.Write("liste.txt", "Haus\thouse\n");
  ASSERT_EQ(mkfifo(folder.File("ROHR.VOK").c_str(), 0644), 0);
  std::filesystem::create_directory(folder.File("ORDNER.VOK"));
  std::ostringstream errors;
  // Force is set for both targets, so the refusal comes from what they are and not from their
  // being there already.
  for (const char* target : {"ROHR.VOK", "ORDNER.VOK"}) {
    EXPECT_EQ(Import(folder, "liste.txt", target, errors, {"", false, true}), 1);
  }
  struct stat st;
  ASSERT_EQ(stat(folder.File("ROHR.VOK").c_str(), &st), 0);
  // Replacing the pipe by renaming a new file over it would have left a regular file here. Opening
  // it for writing with no reader would normally block, and the test would hang.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_NE(errors.str().find("lässt sich nicht schreiben"), std::string::npos);
}

TEST(WordList, WhatIsNoVocabularyIsNotExported) {
  TempFolder folder;
  folder.Write("X.VOK", "Kein Vokabular\r\n");
  std::ostringstream errors;
  EXPECT_EQ(ExportOnHost(folder.File("X.VOK"), folder.File("a.txt"), errors), 1);
  EXPECT_EQ(ExportOnHost(folder.File("FEHLT.VOK"), folder.File("a.txt"), errors), 1);
  // Checked after both failed exports, since neither a file with the wrong content nor a missing
  // one may leave an empty list behind.
  EXPECT_FALSE(std::filesystem::exists(folder.File("a.txt")));
  EXPECT_NE(errors.str().find("keine Lexomat-Vokabeldatei"), std::string::npos);
  EXPECT_NE(errors.str().find("FEHLT.VOK: gibt es nicht"), std::string::npos);
  EXPECT_EQ(Import(folder, "fehlt.txt", "N.VOK", errors), 1);
  EXPECT_NE(errors.str().find("fehlt.txt: gibt es nicht"), std::string::npos);
  // The path of the folder itself is given as the list, which must be told apart from a file that
  // is missing.
  EXPECT_EQ(ImportOnHost(folder.Path(), folder.File("N.VOK"), errors), 1);
  EXPECT_NE(errors.str().find(": ist ein Ordner"), std::string::npos);
}

TEST(WordList, TheLanguageMustFit) {
  TempFolder folder;
  folder.Write("liste.txt", "Haus\thouse\n");
  std::ostringstream errors;
  // The first name has 14 characters, one more than Altgriechisch below, which is accepted with
  // 13. The second is short enough, but its ż is missing from code page 437.
  for (const char* language : {"Altgriechisch1", "Polski ż"}) {
    EXPECT_EQ(Import(folder, "liste.txt", "E.VOK", errors, {language}), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("E.VOK")));
  EXPECT_EQ(Import(folder, "liste.txt", "E.VOK", errors, {"Altgriechisch"}), 0);
  EXPECT_EQ(folder.Read("E.VOK"), Header("Altgriechisch") + FileOf({"Haus", "", "house", ""}));
}

using Words = std::vector<std::pair<std::string, std::string>>;  // word, meaning

// Both tables stand in the order in which the import writes the words, because VocabularyIn keeps
// the order it is given. A word added out of that order would make the comparisons fail.
const Words kPolish = {{"dzień", "Tag"},       {"gęś", "Gans"},     {"kość", "Knochen"},
                       {"małpa", "Affe"},      {"ogórek", "Gurke"}, {"ręka", "Hand"},
                       {"szczęście", "Glück"}, {"wąż", "Schlange"}};
// Дно and Оно stand apart: their first letters have the bytes of ä and Ä in 437.
const Words kRussian = {{"Дно", "Boden"}, {"Оно", "es"},      {"вода", "Wasser"},
                        {"дом", "Haus"},  {"мир", "Frieden"}, {"язык", "Sprache"}};

// The words as the export writes them in Anki's text.
std::string AnkiList(const std::string& language, const Words& words) {
  // The names Feld 1 to Feld 3 stand for fields without a caption: the import must not take them
  // as captions, and the export must write them again. Words go in unquoted, so they must not hold
  // tabs or start with a quote or "#".
  std::string text =
      "#separator:tab\n#html:false\n#columns:" + language + "\tDeutsch\tFeld 1\tFeld 2\tFeld 3\n";
  for (const auto& [word, meaning] : words) text += word + "\t" + meaning + "\n";
  return text;
}

// A smaller document than the export writes, with no document type and no locale for the first
// language, so it serves only as input. The texts are inserted without escaping and must not hold
// characters special to XML.
std::string KvtmlList(const std::string& language, const Words& words) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
      "<identifiers><identifier id=\"0\"><name>" +
      language +
      "</name></identifier>\n<identifier id=\"1\"><name>Deutsch</name><locale>de"
      "</locale></identifier></identifiers>\n<entries>\n";
  for (const auto& [word, meaning] : words) {
    text += "<entry><translation id=\"0\"><text>" + word +
            "</text></translation><translation id=\"1\"><text>" + meaning +
            "</text></translation></entry>\n";
  }
  return text + "</entries>\n</kvtml>\n";
}

// The vocabulary file of the words, in the code page's bytes.
std::string VocabularyIn(const CodePage& page, const std::string& language, const Words& words) {
  // The empty line straight after the word says that it has no extra fields, and the one after the
  // meaning ends the record.
  std::string bytes = Header(language);
  for (const auto& [word, meaning] : words) {
    bytes += InCodePage(page, word) + "\r\n\r\n" + InCodePage(page, meaning) + "\r\n\r\n";
  }
  return bytes;
}

// A list in UTF-8 comes in as the code page's bytes, and goes out again as the same
// UTF-8, in either format.
TEST(WordList, AListComesInThroughTheCodePageAndGoesOutAsItCame) {
  const struct Case {
    int page;
    std::string list;
    std::string language;
    const Words& words;
    std::string text;
  } cases[] = {
      {852, "polnisch.txt", "Polnisch", kPolish, AnkiList("Polnisch", kPolish)},
      {852, "polnisch.kvtml", "Polnisch", kPolish, KvtmlList("Polnisch", kPolish)},
      {866, "russisch.txt", "Russisch", kRussian, AnkiList("Russisch", kRussian)},
      {866, "russisch.kvtml", "Russisch", kRussian, KvtmlList("Russisch", kRussian)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // The result of Load is dereferenced without a check, so a case may only name a code page that
    // can be loaded.
    const CodePage page = *CodePage::Load(c.page);
    TempFolder folder;
    folder.Write(c.list, c.text);
    HostConversionFiles files;
    std::ostringstream errors;
    // No language is given in the options, so the one in the expected header must come from the
    // list itself.
    ASSERT_EQ(ImportWordList(files, folder.File(c.list), folder.File("X.VOK"), {}, page, errors),
              kConversionDone)
        << errors.str();
    EXPECT_EQ(folder.Read("X.VOK"), VocabularyIn(page, c.language, c.words));

    ASSERT_EQ(ExportWordList(files, folder.File("X.VOK"), folder.File("aus.txt"), page, errors),
              kConversionDone);
    // The text list must come out the same whichever format came in, so the KVTML cases are
    // compared with AnkiList too.
    EXPECT_EQ(folder.Read("aus.txt"), AnkiList(c.language, c.words));
    ASSERT_EQ(ExportWordList(files, folder.File("X.VOK"), folder.File("aus.kvtml"), page, errors),
              kConversionDone);
    const std::string kvtml = folder.Read("aus.kvtml");
    // The exported document is laid out differently from KvtmlList, so only the words are looked
    // for, each as the whole content of a text element.
    for (const auto& [word, meaning] : c.words) {
      EXPECT_NE(kvtml.find("<text>" + word + "</text>"), std::string::npos) << word;
    }
    EXPECT_EQ(errors.str(), "");
  }
}

// A CSV that is no UTF-8 is read in the Windows code page of the PC's languages, as
// Excel saves it there: Windows-1250 for Polish under 852, 1251 for Russian under 866.
TEST(WordList, ACsvFromExcelIsReadInTheWindowsCodePageOfThePcs) {
  // In Windows-1250 \xBF is ż, \xB3 is ł and \xB9 is ą; in Windows-1251 \xC4\xEE\xEC is Дом. The
  // first literal is split because the a and b of "aba" would be read as part of the hexadecimal
  // escape.
  const struct Case {
    int page;
    std::string csv;
    Words words;
  } cases[] = {
      {852,
       "\xBF"
       "aba;Kr\xF6te\r\n\xB3\xB9ka;Wiese\r\n",
       {{"łąka", "Wiese"}, {"żaba", "Kröte"}}},
      {866, "\xC4\xEE\xEC;Haus\r\n", {{"Дом", "Haus"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const CodePage page = *CodePage::Load(c.page);
    TempFolder folder;
    folder.Write("excel.csv", c.csv);
    HostConversionFiles files;
    std::ostringstream errors;
    ASSERT_EQ(
        ImportWordList(files, folder.File("excel.csv"), folder.File("X.VOK"), {}, page, errors),
        kConversionDone)
        << errors.str();
    // The CSV has no header row and no language is given, so the file gets Latein. The Polish
    // words come out sorted, łąka before żaba, the reverse of their order in the CSV.
    EXPECT_EQ(folder.Read("X.VOK"), VocabularyIn(page, "Latein", c.words));
  }
}

// A list whose letters the code page lacks is refused as before, naming the code page.
TEST(WordList, AListOfLettersTheCodePageLacksIsRefused) {
  const struct Case {
    int page;
    std::string text;
    std::string reason;
  } cases[] = {
      {437, AnkiList("Polnisch", kPolish),
       "liste.txt:4:5: Zeichen U+0144 „ń“ fehlt in Codepage 437"},
      {437, AnkiList("Russisch", kRussian),
       "liste.txt:4:1: Zeichen U+0414 „Д“ fehlt in Codepage 437"},
      {852, AnkiList("Russisch", kRussian),
       "liste.txt:4:1: Zeichen U+0414 „Д“ fehlt in Codepage 852"},
      {866, AnkiList("Polnisch", kPolish),
       "liste.txt:4:5: Zeichen U+0144 „ń“ fehlt in Codepage 866"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TempFolder folder;
    folder.Write("liste.txt", c.text);
    HostConversionFiles files;
    std::ostringstream errors;
    EXPECT_EQ(ImportWordList(files, folder.File("liste.txt"), folder.File("X.VOK"), {},
                             *CodePage::Load(c.page), errors),
              kConversionFailed);
    // Only the first complaint is looked for, since further words of the list can bring messages
    // of their own.
    EXPECT_NE(errors.str().find(c.reason), std::string::npos) << errors.str();
    EXPECT_FALSE(std::filesystem::exists(folder.File("X.VOK")));
  }
}

// The program converts in the code page it is started with.
TEST(WordList, TheProgramImportsAndExportsInItsCodePage) {
  TempFolder folder;
  folder.Write("liste.txt", AnkiList("Polnisch", kPolish));
  // Runs the built program through the shell inside the folder, so bare file names work and its
  // output can be read from the files out and err. The environment text goes before the program
  // name, where the shell takes it as variables for that one call.
  auto run = [&](const std::string& environment, const std::string& arguments) {
    const std::string command = "cd '" + folder.Path() + "' && LANG=C.UTF-8 " + environment + " " +
                                LEXOMAT_BINARY + " " + arguments + " >out 2>err";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. An end by a
    // signal gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // With neither option nor variable the program uses 437, which lacks ń, so the same list fails
  // here and succeeds with 852 below.
  EXPECT_EQ(run("", "--import liste.txt X.VOK"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("X.VOK")));
  EXPECT_EQ(run("", "--codepage 852 --import liste.txt X.VOK"), 0) << folder.Read("err");
  EXPECT_EQ(folder.Read("X.VOK"), VocabularyIn(*CodePage::Load(852), "Polnisch", kPolish));
  // This time the code page comes from the environment variable instead of the option, and the
  // dash sends the list to standard output, which the shell puts in out.
  EXPECT_EQ(run("LEXOMAT2_CODEPAGE=852", "--export X.VOK -"), 0);
  EXPECT_EQ(folder.Read("out"), AnkiList("Polnisch", kPolish));
  // Under 437 the same bytes are other letters.
  EXPECT_EQ(run("", "--export X.VOK -"), 0);
  EXPECT_NE(folder.Read("out"), AnkiList("Polnisch", kPolish));
}

}  // namespace
}  // namespace lexomat
