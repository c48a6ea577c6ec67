// SPDX-License-Identifier: GPL-3.0-or-later
// Reading KVTML: what a document's entries, languages and captions become, and the
// documents that are refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
using testing::Readable;

// A file as Parley writes it: articles and pronouns with the languages, grades with
// the translations, nested lessons, an entry in no lesson, an empty entry, and word
// types that list entries of their own.
constexpr const char* kParleyFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <information>
    <generator>Parley 1.1.0</generator>
    <title>Englisch Grundwortschatz</title>
    <author>Anna</author>
    <comment>Die ersten Lektionen</comment>
    <date>2023-04-02</date>
  </information>
  <identifiers>
    <identifier id="0">
      <name>Englisch</name>
      <locale>en</locale>
      <article>
        <singular>
          <definite>
            <male>the</male>
            <female>the</female>
            <neutral>the</neutral>
          </definite>
          <indefinite>
            <male>a</male>
            <female>a</female>
            <neutral>a</neutral>
          </indefinite>
        </singular>
      </article>
      <personalpronouns>
        <singular>
          <firstperson>I</firstperson>
          <secondperson>you</secondperson>
        </singular>
      </personalpronouns>
    </identifier>
    <identifier id="1">
      <name>Deutsch</name>
      <locale>de</locale>
      <article>
        <singular>
          <definite>
            <male>der</male>
            <female>die</female>
            <neutral>das</neutral>
          </definite>
        </singular>
      </article>
    </identifier>
  </identifiers>
  <entries>
    <entry id="0">
      <translation id="0">
        <text>house</text>
        <comment>Substantiv</comment>
        <pronunciation>[haus]</pronunciation>
        <grade>
          <currentgrade>3</currentgrade>
          <count>4</count>
          <errorcount>1</errorcount>
          <date>2023-04-02T18:20:03</date>
        </grade>
      </translation>
      <translation id="1">
        <text>Haus; Gebäude</text>
        <grade>
          <currentgrade>1</currentgrade>
          <count>2</count>
          <errorcount>1</errorcount>
          <date>2023-04-01T09:12:44</date>
        </grade>
      </translation>
    </entry>
    <entry id="1">
      <translation id="0">
        <text>to go</text>
      </translation>
      <translation id="1">
        <text>gehen</text>
      </translation>
    </entry>
    <entry id="2">
      <translation id="0">
        <text>rock &amp; roll</text>
        <comment>Musik</comment>
      </translation>
      <translation id="1">
        <text>Rock &amp; Roll</text>
      </translation>
    </entry>
    <entry id="3">
      <translation id="0">
        <text>exercise</text>
        <comment>auch: training</comment>
      </translation>
      <translation id="1">
        <text> Übung ;Aufgabe </text>
      </translation>
    </entry>
    <entry id="4">
      <translation id="0">
        <text>tree</text>
      </translation>
      <translation id="1">
        <text>Baum</text>
      </translation>
    </entry>
    <entry id="5">
      <translation id="0"/>
      <translation id="1"/>
    </entry>
  </entries>
  <lessons>
    <container>
      <name>Lektion 1</name>
      <inpractice>true</inpractice>
      <entry id="0"/>
      <entry id="1"/>
      <container>
        <name>Freizeit</name>
        <inpractice>false</inpractice>
        <entry id="2"/>
      </container>
    </container>
    <container>
      <name>Lektion 2</name>
      <inpractice>true</inpractice>
      <entry id="3"/>
      <entry id="5"/>
    </container>
  </lessons>
  <wordtypes>
    <container>
      <name>Substantiv</name>
      <specialwordtype>noun</specialwordtype>
      <entry id="0">
        <translation id="0"/>
        <translation id="1"/>
      </entry>
    </container>
  </wordtypes>
</kvtml>
)";

// The comparison covers what a reader could wrongly take from a rich file. Grades, articles,
// pronouns and lessons leave no trace in the result, entry 5 with two empty translations vanishes
// without a problem, and the entry listed again under wordtypes adds no sixth entry. Entry 4
// stands in no lesson and is still read, so the lessons do not decide which entries count.
TEST(Kvtml, AFileAsParleyWritesItComesOverWithItsWordsMeaningsAndFields) {
  const WordList list = ParseKvtml(kParleyFile, CodePage::Pc437());
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_EQ(Utf8(list.language), "Englisch");
  // The file's comment, "Die ersten Lektionen", holds no caption lines, so names for the fields in
  // use are expected instead. Comments and a pronunciation occur in the entries, and the third
  // field is used by none of them, so its caption stays empty.
  EXPECT_THAT(Readable(list.captions), ElementsAre("Kommentar", "Aussprache", ""));
  EXPECT_THAT(
      Described(list.entries),
      ElementsAre("51: house = Haus / Gebäude [Substantiv|[haus]|]",  //
                  "73: to go = gehen [||]",                           //
                  "81: rock & roll = Rock & Roll [Musik||]",          //
                  "90: exercise = Übung / Aufgabe [auch: training||]", "99: tree = Baum [||]"));
}

// A document with the given identifiers and one entry whose translations 0, 1 and 2
// say "null", "eins" and "zwei", the translation 1 first.
std::string WithIdentifiers(const std::string& identifiers) {
  return "<kvtml version=\"2.0\">\n<identifiers>" + identifiers +
         "</identifiers>\n<entries><entry id=\"0\">"
         "<translation id=\"1\"><text>eins</text></translation>"
         "<translation id=\"0\"><text>null</text></translation>"
         "<translation id=\"2\"><text>zwei</text></translation>"
         "</entry></entries></kvtml>\n";
}

// The choice shows in which text lands on which side of the equals sign. With German at id 0 the
// entry reads "eins = null", with German at id 1 "null = eins". In the last case German is id 2,
// the first remaining language becomes the foreign one, and translation 1 is left out without a
// problem.
TEST(Kvtml, GermanIsTheIdentifierWithAGermanLocaleOrNameElseTheSecond) {
  struct Case {
    const char* identifiers;
    const char* expected;  // language | entry
  };
  // The spellings cover the matching rules: "DE_at" counts despite its capitals and underscore, "
  // GERMAN " despite its blanks and capitals and a locale of "en". The locale "dv" starts with the
  // same letter as "de" but is not German.
  const Case cases[] = {
      {R"(<identifier id="0"><name>Deutsch</name><locale>de</locale></identifier>
          <identifier id="1"><name>Französisch</name><locale>fr</locale></identifier>)",
       "Französisch | 0: eins = null [||]"},
      {R"(<identifier id="0"><name>Spalte 1</name><locale>DE_at</locale></identifier>
          <identifier id="1"><name>Latein</name></identifier>)",
       "Latein | 0: eins = null [||]"},
      {R"(<identifier id="0"><name> GERMAN </name><locale>en</locale></identifier>
          <identifier id="1"><name>French</name><locale>fr</locale></identifier>)",
       "French | 0: eins = null [||]"},
      // A German locale counts before a German name.
      {R"(<identifier id="0"><name>Deutsch</name><locale>dv</locale></identifier>
          <identifier id="1"><name>Hochdeutsch</name><locale>de-CH</locale></identifier>)",
       "Deutsch | 0: null = eins [||]"},
      // KWordQuiz's columns: nothing says German, so the second is.
      {R"(<identifier id="0"><name>Column 1</name><locale>en</locale></identifier>
          <identifier id="1"><name>Column 2</name><locale>en</locale></identifier>)",
       "Column 1 | 0: null = eins [||]"},
      {R"(<identifier id="0"><name>Englisch</name><locale>en</locale></identifier>
          <identifier id="1"><name>Französisch</name><locale>fr</locale></identifier>
          <identifier id="2"><name>Deutsch</name><locale>de</locale></identifier>)",
       "Englisch | 0: null = zwei [||]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifiers);
    const WordList list = ParseKvtml(WithIdentifiers(c.identifiers), CodePage::Pc437());
    EXPECT_THAT(Described(list.problems), ElementsAre());
    // The fatal form is needed because the next check takes element 0. With an empty list it would
    // read past the end, so the test stops here instead.
    ASSERT_EQ(list.entries.size(), 1u);
    // The identifiers take two or three lines, which moves the entry down. The comparison leaves
    // the line out, hence the 0 in the expected texts.
    EXPECT_EQ(Utf8(list.language) + " | " + Contents(list.entries)[0], c.expected);
  }
}

TEST(Kvtml, WithoutTwoLanguagesNothingIsRead) {
  for (const char* identifiers : {
           R"(<identifier id="0"><name>Deutsch</name><locale>de</locale></identifier>)",
           R"(<identifier id="0"><name>Englisch</name><locale>en</locale></identifier>)",
           "",
       }) {
    SCOPED_TRACE(identifiers);
    const WordList list = ParseKvtml(WithIdentifiers(identifiers), CodePage::Pc437());
    EXPECT_THAT(Described(list.problems), ElementsAre("2:0 keine zwei Sprachen (identifier)"));
    EXPECT_THAT(list.entries, ElementsAre());
  }
}

// The first line of the comment has a colon but not the prefix, so it is no caption. The name in
// parentheses may be missing, as for field 3. One blank after the colon belongs to the format and
// further ones to the caption, so two blanks leave " Genus". Number 4 is beyond the three fields
// and passes without a problem. Caption 1 stays empty although the entry has a comment: once
// caption lines exist, no default name fills the gap.
TEST(Kvtml, CaptionsComeFromTheLinesInTheFilesCommentWhereItHasThem) {
  const std::string xml = R"(<kvtml version="2.0">
<information><comment>Meine Notizen: Latein 5b
Lexomat-Zusatzfeld 2 (Aussprache):  Genus
Lexomat-Zusatzfeld 3: Stammformen; Perfekt
Lexomat-Zusatzfeld 4: zu viel</comment></information>
<identifiers><identifier id="0"><name>Latein</name></identifier>
<identifier id="1"><name>Deutsch</name></identifier></identifiers>
<entries><entry id="0"><translation id="0"><text>amo</text><comment>1</comment></translation>
<translation id="1"><text>lieben</text></translation></entry></entries>
</kvtml>)";
  const WordList list = ParseKvtml(xml, CodePage::Pc437());
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_THAT(Readable(list.captions), ElementsAre("", " Genus", "Stammformen; Perfekt"));
  EXPECT_THAT(Described(list.entries), ElementsAre("8: amo = lieben [1||]"));
}

TEST(Kvtml, AnEntryLackingAHalfIsNamedAndAnEmptyOneIsPassedOver) {
  const WordList list = ParseKvtml(R"(<kvtml version="2.0">
<identifiers><identifier id="0"><name>Latein</name></identifier>
<identifier id="1"><name>Deutsch</name></identifier></identifiers>
<entries>
<entry id="1"><translation id="0"><text>solus</text></translation></entry>
<entry id="2"><translation id="1"><text>allein</text></translation></entry>
<entry id="3"><translation id="0"><text> </text></translation><translation id="1"><text>;</text></translation></entry>
<entry id="4"><translation id="0"><text>nemo</text></translation><translation id="1"><text> ; </text></translation></entry>
<entry id="5"><translation id="0"><comment>nur ein Kommentar</comment></translation></entry>
</entries>
</kvtml>)",
                                   CodePage::Pc437());
  EXPECT_THAT(Described(list.problems),
              ElementsAre("5:0 keine Bedeutung", "6:0 kein Wort", "8:0 keine Bedeutung"));
  EXPECT_THAT(list.entries, ElementsAre());
}

TEST(Kvtml, AFileThatIsNoKvtml2IsOneProblemWithItsLine) {
  struct Case {
    std::string xml;
    const char* problem;
  };
  const Case cases[] = {
      {"", "1:0 kein gültiges XML: kein Element"},
      {"<kvtml version=\"2.0\">\n<entries>\n</kvtml>\n",
       "3:0 kein gültiges XML: End-Tag passt "
       "nicht zum Start-Tag"},
      {"<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\">\n<entries><entry id=\"1\" <translation>",
       "3:0 kein gültiges XML: fehlerhaftes Start-Tag"},
      {"<?xml version=\"1.0\"?>\n\n<html><body/></html>", "3:0 keine KVTML-2.0-Datei"},
      {"<?xml version=\"1.0\"?>\n<kvtml version=\"1.0\"><e><o>amo</o><t>lieben</t></e></kvtml>",
       "2:0 keine KVTML-2.0-Datei"},
      {"<kvtml>\n</kvtml>", "1:0 keine KVTML-2.0-Datei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const WordList list = ParseKvtml(c.xml, CodePage::Pc437());
    // Exactly one problem is allowed, so a broken document must not also be reported for its
    // missing languages.
    EXPECT_THAT(Described(list.problems), ElementsAre(c.problem));
    EXPECT_THAT(list.entries, ElementsAre());
  }
}

}  // namespace
}  // namespace lexomat
