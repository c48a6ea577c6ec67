// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/settings.h"

#include <gtest/gtest.h>

#include "state/preferences.h"
#include "support/program.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::Program;
using testing::TestPc;

// Checks the 192-byte preferences record, the file that holds it and a start without that file.
// The field rules are tested on EncodeSettings and DecodeSettings alone; the file rules go through
// WritePreferences and ReadPreferences on the folder of a TestPc. Two further tests cover how a
// directory and a file name are joined, and what the menu shows when no preferences are stored.
TEST(PreferencesFile, StartingValuesByteForByte) {
  TestPc t;
  WritePreferences(t.pc, "C:\\", Settings{});
  std::string record = t.folder.Read("LEXOMAT2.PRE");
  ASSERT_EQ(record.size(), 192u);
  EXPECT_EQ(record.substr(0, 7), std::string("\x06Latein"));
  // The length 3 must be given, because the literal begins with a zero byte and would otherwise
  // end there.
  EXPECT_EQ(record.substr(14, 3), std::string("\x00\x01\x01", 3));
  // The last three offsets lie 31 bytes apart, and 161 + 31 = 192 is the end of the record.
  for (size_t offset : {17, 99, 130, 161}) EXPECT_EQ(record[offset], 0) << offset;
  EXPECT_EQ(record[98], 0);
}

TEST(PreferencesFile, EveryFieldRoundTrips) {
  Settings s;
  s.LanguageName = Cp437("Französisch");
  s.AskAllMeanings = true;
  s.GermanToForeign = false;
  s.ForeignToGerman = false;  // only a stored file can hold this; it is read unchanged
  s.VocabularyPath = "C:\\VOKABELN";
  s.ExtendedQuery = true;
  s.ExtraCaptions = {"Genitiv", "", "Genus m f n"};  // blanks are kept
  Settings read = DecodeSettings(EncodeSettings(s));
  EXPECT_EQ(read.LanguageName, s.LanguageName);
  EXPECT_TRUE(read.AskAllMeanings);
  EXPECT_FALSE(read.GermanToForeign);
  EXPECT_FALSE(read.ForeignToGerman);
  EXPECT_EQ(read.VocabularyPath, s.VocabularyPath);
  EXPECT_TRUE(read.ExtendedQuery);
  EXPECT_EQ(read.ExtraCaptions, s.ExtraCaptions);
}

TEST(PreferencesFile, OddRecordsAreReadSafely) {
  std::string record = EncodeSettings(Settings{});
  record[0] = static_cast<char>(200);  // a length beyond the field is cut to it
  // Exactly 13 characters fill bytes 1 to 13, so the flags from byte 14 on keep their places.
  record.replace(1, 13, "Lateinisch-Al");
  record[15] = 7;  // any byte but 0 is true
  Settings read = DecodeSettings(record);
  EXPECT_EQ(read.LanguageName, "Lateinisch-Al");
  EXPECT_TRUE(read.GermanToForeign);
}

// A CR, an LF or a byte 26 in the stored language would end the language line of
// every vocabulary file written afterwards; control characters are dropped on reading.
TEST(PreferencesFile, StoredTextsLoseTheirControlCharacters) {
  Settings s;
  s.LanguageName = "La\rt\nei\x1an";
  // The explicit length 8 keeps the zero byte inside the text and the tab at its end.
  s.VocabularyPath = std::string("C:\\\0VOK\t", 8);
  s.ExtraCaptions = {"Gen\x01itiv", "\x1f", "Genus\x7f\x81"};
  Settings read = DecodeSettings(EncodeSettings(s));
  EXPECT_EQ(read.LanguageName, "Latein");
  EXPECT_EQ(read.VocabularyPath, "C:\\VOK");
  // A caption made only of control characters becomes empty but keeps its position; the bytes 0x7F
  // and 0x81 are not dropped.
  EXPECT_EQ(read.ExtraCaptions, (std::array<Text, 3>{"Genitiv", "", "Genus\x7f\x81"}));
}

TEST(PreferencesFile, AShortOrMissingFileLeavesTheSettings) {
  // 191 is one byte short of a record: although the language lies complete in the first 14 bytes,
  // nothing of it is taken over.
  for (size_t size : {0, 191}) {
    TestPc t;
    Settings s;
    s.LanguageName = "Englisch";
    t.folder.Write("LEXOMAT2.PRE", EncodeSettings(Settings{}).substr(0, size));
    ReadPreferences(t.pc, "C:\\", s);
    EXPECT_EQ(s.LanguageName, "Englisch") << size;
  }
  TestPc t;
  Settings s;
  s.LanguageName = "Englisch";
  ReadPreferences(t.pc, "C:\\", s);
  EXPECT_EQ(s.LanguageName, "Englisch");
  // A longer file is read by its first record.
  t.folder.Write("LEXOMAT2.PRE", EncodeSettings(Settings{}) + "x");
  ReadPreferences(t.pc, "C:\\", s);
  EXPECT_EQ(s.LanguageName, "Latein");
}

TEST(PreferencesFile, AFailedWriteLeavesTheOldFile) {
  TestPc t;
  Settings s;
  s.LanguageName = "Englisch";
  WritePreferences(t.pc, "C:\\", s);
  std::string old = t.folder.Read("LEXOMAT2.PRE");
  t.disk.Faults() = FileFaults{};
  t.disk.Faults().failWriteAt = 0;
  WritePreferences(t.pc, "C:\\", Settings{});
  EXPECT_EQ(t.folder.Read("LEXOMAT2.PRE"), old);
  // Fresh faults clear the write fault, so that this time the write succeeds and the rename is
  // what fails.
  t.disk.Faults() = FileFaults{};
  t.disk.Faults().failRenameAt = 0;
  WritePreferences(t.pc, "C:\\", Settings{});
  EXPECT_EQ(t.folder.Read("LEXOMAT2.PRE"), old);
}

TEST(DataFilePath, JoinsWithoutASecondBackslash) {
  EXPECT_EQ(DataFilePath("C:\\", "LEXOMAT2.PRE"), "C:\\LEXOMAT2.PRE");
  // In DOS, "C:" without a backslash means the current directory of that drive; adding one would
  // point to the root instead.
  EXPECT_EQ(DataFilePath("C:", "LEXOMAT2.PRE"), "C:LEXOMAT2.PRE");
  EXPECT_EQ(DataFilePath("C:\\VOKABEL", "LEXOMAT2.HLP"), "C:\\VOKABEL\\LEXOMAT2.HLP");
}

TEST(StartUp, WithoutPreferencesTheMenuShowsLatin) {
  Program p;
  p.Start();
  EXPECT_EQ(p.t.TextAt(50, 14, 17), "Deutsch -> Latein");
  EXPECT_EQ(p.t.TextAt(50, 15, 17), "Latein -> Deutsch");
  EXPECT_EQ(p.run.startDirectory, "C:\\");
  // Starting up only reads: it must not create the file.
  EXPECT_FALSE(p.t.files.Exists("C:\\LEXOMAT2.PRE"));
}

}  // namespace
}  // namespace lexomat
