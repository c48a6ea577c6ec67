// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/vocabulary_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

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

// A vocabulary on a heap, read from and written to texts in memory: the format needs
// no screen and no disk.
struct Store {
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  void Add(std::string_view word, std::initializer_list<std::string_view> meanings) {
    InsertWord(heap, list, entryCount, Cp437(word));
    for (std::string_view m : meanings) AddMeaning(heap, list, Cp437(m));
  }
  // Reads the entries of a file whose five header lines are passed over.
  void ReadEntries(const std::string& bytes) {
    TextReader file = TextReader::OfText(bytes);
    for (int line = 0; line < 5; ++line) file.ReadLine();
    ReadVocabularyEntries(heap, list, entryCount, file);
  }

  AccountedHeap heap{AccountedHeap::kProgramSize};
  VocabularyList list{heap};
  int32_t entryCount = 0;
};

TEST(VocabularyFormat, HeaderAndEntriesAreWrittenLineByLine) {
  Store d;
  d.Add("amicus", {"Freund", "Kamerad"});
  SetExtraFields(d.heap, *d.list.current, "amici", "", Cp437("männlich"));
  d.Add("mensa", {"Tisch"});
  std::string written;
  TextWriter file = TextWriter::IntoText(written);
  ASSERT_TRUE(WriteVocabularyHeader(file, "Latein", {"Genitiv", "", "Genus"}));
  for (const VocabularyEntry* e = d.list.First(); e != nullptr; e = e->next) {
    ASSERT_TRUE(WriteVocabularyEntry(file, *e));
  }
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(written, Header("Latein", "Genitiv", "", "Genus") +
                         FileOf({"amicus", "amici", "männlich", "", "Freund", "Kamerad", "",
                                 "mensa", "", "Tisch", ""}));
}

// Entries are written while the disk has room: the free space is asked between entries
// (before the first only when asked for), never inside one.
TEST(VocabularyFormat, EntriesAreWrittenWhileTheDiskHasRoom) {
  // Each entry below takes 11 bytes ("aa" CR LF, CR LF, "m" CR LF, CR LF).
  struct Case {
    int32_t freeAtStart;
    RoomToGoOn room;
    EntriesWritten outcome;
    std::string words;  // the entries written
  };
  const Case cases[] = {
      {100, {46, false}, EntriesWritten::kStoppedForRoom, "aa,bb,cc,dd,ee"},
      {100, {45, false}, EntriesWritten::kAll, "aa,bb,cc,dd,ee,ff"},
      {49, {50, false}, EntriesWritten::kStoppedForRoom, "aa"},
      {49, {50, true}, EntriesWritten::kStoppedForRoom, ""},
      {50, {50, true}, EntriesWritten::kStoppedForRoom, "aa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.freeAtStart) + " free, at least " +
                 std::to_string(c.room.leastFree));
    Store d;
    for (const char* word : {"aa", "bb", "cc", "dd", "ee", "ff"}) d.Add(word, {"m"});
    std::string written;
    TextWriter file = TextWriter::IntoText(
        written, [&](size_t bytes) { return c.freeAtStart - static_cast<int32_t>(bytes); });
    EXPECT_EQ(
        WriteVocabularyEntries(file, d.list, c.room, [](const VocabularyEntry&) { return true; }),
        c.outcome);
    ASSERT_TRUE(file.Commit());
    std::string words;
    for (size_t at = 0; at < written.size(); at += 11) {
      words += (words.empty() ? "" : ",") + written.substr(at, 2);
    }
    EXPECT_EQ(words, c.words);
  }
}

TEST(VocabularyFormat, LinesAreReadAsTheTextFileServiceReadsThem) {
  const std::string longWord(40, 'w'), longField(40, 'f');
  const std::string longLine = std::string(255, 'x') + "Rest" + std::string(41, 'r');
  struct Case {
    const char* name;
    std::string body;  // after the header
    std::string listing;
  };
  const Case cases[] = {
      {"texts cut to their fields", FileOf({longWord, longField, "", "Bedeutung", ""}),
       longWord.substr(0, 35) + "{" + longField.substr(0, 35) + "||}=Bedeutung"},
      {"a line of 300 characters counts with its first 255",
       FileOf({"lang", "", longLine, "Tisch", "", "rex", "", "König", ""}),
       "lang=Tisch," + std::string(35, 'x') + "; rex=König"},
      {"byte 26 ends the file",
       FileOf({"mensa", "", "Tafel"}) + "\x1a" + FileOf({"Tisch", "", "rex", "", "König", ""}),
       "mensa=Tafel"},
      {"no empty line after the last meaning", FileOf({"mensa", "", "Tafel"}) + "Tisch",
       "mensa=Tafel,Tisch"},
      {"lines ending in LF alone", "amicus\namici\n\nFreund\n\nmensa\n\nTisch\n",
       "amicus{amici||}=Freund; mensa=Tisch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store d;
    d.ReadEntries(Header() + c.body);
    EXPECT_EQ(Listing(d.list), c.listing);
    EXPECT_EQ(d.entryCount, CountEntries(d.list));
  }
}

// Lines the writer never makes: blank lines where a word belongs are passed over, and
// an entry that would be left without a meaning is not kept, while an entry already
// in memory keeps its meanings (and takes the file's fields).
TEST(VocabularyFormat, BlankWordLinesAndEntriesWithoutMeanings) {
  Store d;
  d.Add("alt", {"Alt"});
  d.ReadEntries(Header() + FileOf({"",       "",      "alt",    "feld",  "", "",  //
                                   "amicus", "",      "Freund", "",               //
                                   "leer",   "g1",    "g2",     "g3",    "", "", "zz", "",
                                   "",       "mensa", "",       "Tisch", "", "", ""}));
  EXPECT_EQ(Listing(d.list), "alt{feld||}=Alt; amicus=Freund; mensa=Tisch");
  EXPECT_EQ(d.entryCount, 3);

  // A file of meaningless entries leaves an empty vocabulary with a count of 0.
  Store empty;
  const int64_t startFigure = empty.heap.FreeBytes();
  empty.ReadEntries(Header() + FileOf({"leer", "", "", "nichts", "f", "", ""}));
  EXPECT_TRUE(IsEmpty(empty.list));
  EXPECT_EQ(empty.entryCount, 0);
  EXPECT_EQ(empty.heap.FreeBytes(), startFigure);
}

// What adding texts one by one to a word's meanings leaves: each text cut to 35
// characters and put in key order unless its key is there, the first of a key kept.
struct MeaningsModel {
  void Add(const Text& text) {
    const Text stored = text.substr(0, 35);
    byKey.emplace(ComparisonKey(stored, CodePage::Pc437()), stored);
  }
  std::string Listing() const {
    std::string out;
    for (const auto& [key, text] : byKey) out += (out.empty() ? "" : ",") + Utf8(text);
    return out;
  }
  int64_t Bytes() const {
    int64_t bytes = 0;
    for (const auto& [key, text] : byKey) bytes += 5 + static_cast<int64_t>(text.size());
    return bytes;
  }

  std::map<Text, Text> byKey;
};

// Meanings of one word that meet by key now and then: in another case, with an umlaut
// in either case, or alike in their first 35 characters.
std::vector<Text> ManyMeanings(int count) {
  std::vector<Text> texts;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    texts.push_back("Bedeutung " + n);
    if (i % 7 == 0) texts.push_back("BEDEUTUNG " + n);
    if (i % 11 == 0) texts.push_back(Cp437("äpfel ") + n);
    if (i % 13 == 0) texts.push_back(Cp437("Äpfel ") + n);
    if (i % 997 == 0) texts.push_back(std::string(35, 'x') + n);
  }
  return texts;
}

// A file with one word and twenty thousand meanings, in key order, in reverse and
// shuffled, reads as the meanings added one by one, in as many bytes of the heap.
TEST(VocabularyFormat, OneWordWithManyMeaningsInAnyOrder) {
  std::vector<Text> texts = ManyMeanings(20'000);
  std::sort(texts.begin(), texts.end());
  const std::vector<Text> ascending = texts;
  const std::vector<Text> descending(texts.rbegin(), texts.rend());
  auto shuffled = texts;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
  const std::vector<Text>* const orders[] = {&ascending, &descending, &shuffled};
  for (const std::vector<Text>* order : orders) {
    Store d;
    MeaningsModel model;
    std::string file = Header() + "amo\r\n\r\n";
    for (const Text& text : *order) {
      model.Add(text);
      file += text + "\r\n";
    }
    d.ReadEntries(file + "\r\n");
    EXPECT_EQ(Listing(d.list), "amo=" + model.Listing());
    EXPECT_EQ(d.heap.FreeBytes(), AccountedHeap::kProgramSize - (13 + 3) - model.Bytes());
  }
}

}  // namespace
}  // namespace lexomat
