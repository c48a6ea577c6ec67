// SPDX-License-Identifier: GPL-3.0-or-later
// Writing KVTML: the document written, and a vocabulary written and read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "support/word_list_described.h"
#include "wordlist/kvtml.h"

namespace lexomat {
namespace {

using testing::Contents;
using testing::Described;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Readable;
using ::testing::StartsWith;

// Builds one entry from UTF-8 literals by putting each text through Cp437, so the tables below can
// be written readably. The meanings keep the order given, and extra fields that are left out
// become empty texts.
WordListEntry Entry(const char* word, std::vector<const char*> meanings,
                    std::array<const char*, 3> fields = {"", "", ""}) {
  WordListEntry e;
  e.word = Cp437(word);
  for (const char* meaning : meanings) e.meanings.push_back(Cp437(meaning));
  for (size_t i = 0; i < fields.size(); ++i) e.fields[i] = Cp437(fields[i]);
  return e;
}

// A vocabulary with captions, extra fields (one entry with only field 2), umlauts,
// meanings holding the separator and backslashes, words that begin with characters
// the plain-text list treats specially, and characters XML must escape.
std::vector<WordListEntry> SampleEntries() {
  return {
      Entry("amicus", {"Freund", "Kamerad"}, {"amici", "männlich", "amicus, -i m."}),
      Entry("mensa", {"Tisch", "Tafel; Mahl"}, {"", "femininum", ""}),
      Entry("Übung", {"exercitatio", "C:\\Weg\\", "\\;", "a\\\\b"}),
      Entry("#hash", {"Raute"}),
      Entry("\"zitiert\"", {"in Anführungszeichen"}),
      Entry("<&>", {"x < y & z > w"}, {"<b>", "&amp;", "]]>"}),
  };
}

TEST(Kvtml, WhatIsWrittenReadsBackAsTheSameVocabulary) {
  const std::array<Text, 3> captions = {Cp437("Genitiv"), Cp437("Genus"), Cp437("")};
  const std::string xml =
      KvtmlOf(Cp437("Französisch"), captions, SampleEntries(), CodePage::Pc437());
  const WordList list = ParseKvtml(xml, CodePage::Pc437());
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_EQ(Utf8(list.language), "Französisch");
  EXPECT_THAT(Readable(list.captions), ElementsAre("Genitiv", "Genus", ""));
  EXPECT_EQ(Contents(list.entries), Contents(SampleEntries()));

  // Parley shows the meanings as one readable text, the fields as what they are.
  EXPECT_THAT(xml, HasSubstr(R"(<text>exercitatio; C:\Weg\\; \\\;; a\\\b</text>)"));
  // A semicolon inside a meaning gets a backslash, while the one between two meanings stands bare,
  // so Tisch and "Tafel; Mahl" remain two meanings instead of becoming three.
  EXPECT_THAT(xml, HasSubstr("<text>Tisch; Tafel\\; Mahl</text>"));
  EXPECT_THAT(xml, HasSubstr("<pronunciation>männlich</pronunciation>"));
  // Each caption has a numbered line at the end of the comment. The third caption is empty, so its
  // line stops right at the colon with no blank after it.
  EXPECT_THAT(xml, HasSubstr("Lexomat-Zusatzfeld 1 (Kommentar): Genitiv\n"
                             "Lexomat-Zusatzfeld 2 (Aussprache): Genus\n"
                             "Lexomat-Zusatzfeld 3 (Beispiel):</comment>"));
}

TEST(Kvtml, AnEmptyVocabularyWithoutLanguageOrCaptionsReadsBackEmpty) {
  // The empty braces for the captions make an array of three empty texts, and those for the
  // entries an empty list. The reader must report no problem with either.
  const WordList list = ParseKvtml(KvtmlOf("", {}, {}, CodePage::Pc437()), CodePage::Pc437());
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_EQ(list.language, "");
  EXPECT_THAT(Readable(list.captions), ElementsAre("", "", ""));
  EXPECT_THAT(list.entries, ElementsAre());
}

TEST(Kvtml, WhatIsWrittenIsAKvtml2DocumentWithEveryEntryInALesson) {
  const std::string xml = KvtmlOf(Cp437("Latein"), {}, SampleEntries(), CodePage::Pc437());
  EXPECT_THAT(xml, StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
                              "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
                              "<kvtml version=\"2.0\">\n"));
  pugi::xml_document document;
  // Stops the test here if the text is not well-formed; pugixml answers lookups in an empty
  // document with empty nodes, which would only give a row of misleading failures below.
  ASSERT_TRUE(document.load_string(xml.c_str()));
  const pugi::xml_node kvtml = document.child("kvtml");
  EXPECT_STREQ(kvtml.child("information").child_value("generator"), "Lexomat 2");
  EXPECT_STREQ(kvtml.child("information").child_value("title"), "Latein");
  // The date depends on the day of the run, so only its length is checked.
  EXPECT_EQ(std::string(kvtml.child("information").child_value("date")).size(), 10u);

  std::vector<std::string> identifiers;
  for (pugi::xml_node i : kvtml.child("identifiers").children("identifier")) {
    identifiers.push_back(std::string(i.attribute("id").value()) + " " + i.child_value("name") +
                          " " + i.child_value("locale"));
  }
  EXPECT_THAT(identifiers, ElementsAre("0 Latein la", "1 Deutsch de"));

  std::vector<std::string> entries;
  for (pugi::xml_node e : kvtml.child("entries").children("entry")) {
    // Flattens an entry into its id followed by "translation id:text", for instance "3 0:#hash
    // 1:Raute", so ids, order and texts are compared at once.
    std::string described = e.attribute("id").value();
    for (pugi::xml_node t : e.children("translation")) {
      described += std::string(" ") + t.attribute("id").value() + ":" + t.child_value("text");
    }
    entries.push_back(described);
  }
  EXPECT_THAT(
      entries,
      ElementsAre("0 0:amicus 1:Freund; Kamerad", "1 0:mensa 1:Tisch; Tafel\\; Mahl",
                  "2 0:Übung 1:exercitatio; C:\\Weg\\\\; \\\\\\;; a\\\\\\b", "3 0:#hash 1:Raute",
                  "4 0:\"zitiert\" 1:in Anführungszeichen", "5 0:<&> 1:x < y & z > w"));

  const pugi::xml_node lesson = kvtml.child("lessons").child("container");
  EXPECT_STREQ(lesson.child_value("name"), "Latein");
  std::vector<std::string> inLesson;
  for (pugi::xml_node e : lesson.children("entry")) inLesson.push_back(e.attribute("id").value());
  // The lesson refers to entries by id, so its list must match the ids above, counted from 0.
  EXPECT_THAT(inLesson, ElementsAre("0", "1", "2", "3", "4", "5"));
}

// The document is written as text, not built as a tree: it is laid out as pugixml lays
// out the same tree, an element a line, each level two blanks further in.
TEST(Kvtml, WhatIsWrittenIsLaidOutAsPugixmlLaysItOut) {
  const std::array<Text, 3> captions = {Cp437("Genitiv"), Cp437(""), Cp437("Genus")};
  const std::string xml = KvtmlOf(Cp437("Latein"), captions, SampleEntries(), CodePage::Pc437());
  // By default pugixml drops text that is only white space while parsing, so the indentation
  // printed below is its own and not copied from the input.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str()));
  std::ostringstream laidOut;
  document.document_element().print(laidOut, "  ");
  // Only the root element is printed, so the XML declaration and the document type are cut off
  // before comparing.
  const size_t root = xml.find("<kvtml ");
  ASSERT_NE(root, std::string::npos);
  EXPECT_EQ(xml.substr(root), laidOut.str());
}

}  // namespace
}  // namespace lexomat
