// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/kvtml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "pc/cp437.h"

namespace lexomat {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// An entry as the tests compare it: "line: word = meaning / meaning [field|field|field]",
// readable UTF-8.
std::string Described(const WordListEntry& e) {
  // Both sides of a comparison are plain text, so a failure prints something legible instead of
  // code page bytes. The three fields are printed even when empty, which is why an entry without
  // them ends in "[||]".
  std::string text = std::to_string(e.line) + ": " + Utf8(e.word) + " =";
  // The separator goes before each meaning, so an entry without meanings ends its first part at
  // the equals sign, with nothing dangling after it.
  for (size_t i = 0; i < e.meanings.size(); ++i)
    text += (i == 0 ? " " : " / ") + Utf8(e.meanings[i]);
  return text + " [" + Utf8(e.fields[0]) + "|" + Utf8(e.fields[1]) + "|" + Utf8(e.fields[2]) + "]";
}

std::vector<std::string> Described(const std::vector<WordListEntry>& entries) {
  std::vector<std::string> described;
  // The argument is a single entry, so overload resolution picks the function above and this does
  // not call itself.
  for (const WordListEntry& e : entries) described.push_back(Described(e));
  return described;
}

// The same without the lines, for entries that went out and came back.
std::vector<std::string> Contents(std::vector<WordListEntry> entries) {
  // The parameter is a copy, so clearing the lines leaves the caller's list as it was. Entries
  // built by hand have no place in a document, and without this step they would differ from parsed
  // ones in the line alone.
  for (WordListEntry& e : entries) e.line = 0;
  return Described(entries);
}

// The column is printed even when it is 0, the value for problems that concern a whole element.
// "5:0 keine Bedeutung" thus names a line only, while "7:38 Zeichen ..." points at one character.
std::vector<std::string> Described(const std::vector<WordListProblem>& problems) {
  std::vector<std::string> described;
  for (const WordListProblem& p : problems) {
    described.push_back(std::to_string(p.line) + ":" + std::to_string(p.column) + " " + p.reason);
  }
  return described;
}

// The order is that of the entry fields: comment, pronunciation, example. The element count is
// fixed, so a caption that is not set appears as an empty string and cannot shift the others.
std::array<std::string, 3> Readable(const std::array<Text, 3>& captions) {
  return {Utf8(captions[0]), Utf8(captions[1]), Utf8(captions[2])};
}

// Literals in the tests are UTF-8 while entries hold code page text, so each string is converted
// here. The words and meanings given must therefore exist in code page 437. The line is not set,
// so such entries are to be compared through Contents.
WordListEntry Entry(const char* word, std::vector<const char*> meanings,
                    std::array<const char*, 3> fields = {"", "", ""}) {
  WordListEntry e;
  e.word = Cp437(word);
  for (const char* meaning : meanings) e.meanings.push_back(Cp437(meaning));
  for (size_t i = 0; i < fields.size(); ++i) e.fields[i] = Cp437(fields[i]);
  return e;
}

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

// Most of the sample is there to be ignored: grades, articles, pronouns, lessons and word types.
// Six entries are written and five are expected, because the last has two empty translations and
// is dropped silently. The entry under wordtypes repeats id 0 without texts and must not be read
// as another one.
TEST(Kvtml, AFileAsParleyWritesItComesOverWithItsWordsMeaningsAndFields) {
  const WordList list = ParseKvtml(kParleyFile);
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_EQ(Utf8(list.language), "Englisch");
  // Without caption lines in the file's comment, a field gets a default name if an entry uses it.
  // No entry has an example, hence the empty third caption.
  EXPECT_THAT(Readable(list.captions), ElementsAre("Kommentar", "Aussprache", ""));
  // References are already resolved here, so "rock &amp; roll" arrives with a plain ampersand. The
  // brackets around "haus" belong to the pronunciation itself, and the outer ones come from
  // Described.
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

// The order of precedence is German locale, then German name, then the second identifier. The
// foreign language is the first one left over: with Englisch, Französisch and Deutsch it is
// Englisch, and the French text is dropped.
TEST(Kvtml, GermanIsTheIdentifierWithAGermanLocaleOrNameElseTheSecond) {
  struct Case {
    const char* identifiers;
    const char* expected;  // language | entry
  };
  // The first three cases have German at id 0, so the sides swap and "eins" becomes the word. In
  // the fourth, id 0 is called Deutsch but its locale is "dv", and id 1 wins through "de-CH".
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
    const WordList list = ParseKvtml(WithIdentifiers(c.identifiers));
    EXPECT_THAT(Described(list.problems), ElementsAre());
    // This ends the whole test on failure, including the cases that remain, since indexing an
    // empty vector below would be undefined.
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(Utf8(list.language) + " | " + Contents(list.entries)[0], c.expected);
  }
}

// The fallback to the second identifier needs a second one, so a single language is refused even
// if it is German. The entry in the document has three translations, which do not make up for the
// missing identifiers.
TEST(Kvtml, WithoutTwoLanguagesNothingIsRead) {
  for (const char* identifiers : {
           R"(<identifier id="0"><name>Deutsch</name><locale>de</locale></identifier>)",
           R"(<identifier id="0"><name>Englisch</name><locale>en</locale></identifier>)",
           "",
       }) {
    SCOPED_TRACE(identifiers);
    const WordList list = ParseKvtml(WithIdentifiers(identifiers));
    EXPECT_THAT(Described(list.problems), ElementsAre("2:0 keine zwei Sprachen (identifier)"));
    EXPECT_THAT(list.entries, ElementsAre());
  }
}

// A vocabulary with captions, extra fields (one entry with only field 2), umlauts,
// meanings holding the separator and backslashes, words that begin with characters
// the plain-text list treats specially, and characters XML must escape.
std::vector<WordListEntry> SampleEntries() {
  // The third entry aims at the escaping of backslashes. One meaning ends in a backslash, which
  // would swallow the separator that follows it, one is a backslash and a semicolon, and one has
  // two backslashes in a row. In the last entry the field "&amp;" is literal text, so it comes
  // back right only if its ampersand is escaped once more on writing.
  return {
      Entry("amicus", {"Freund", "Kamerad"}, {"amici", "männlich", "amicus, -i m."}),
      Entry("mensa", {"Tisch", "Tafel; Mahl"}, {"", "femininum", ""}),
      Entry("Übung", {"exercitatio", "C:\\Weg\\", "\\;", "a\\\\b"}),
      Entry("#hash", {"Raute"}),
      Entry("\"zitiert\"", {"in Anführungszeichen"}),
      Entry("<&>", {"x < y & z > w"}, {"<b>", "&amp;", "]]>"}),
  };
}

// Writer and reader are checked against each other here, then the text between them is checked
// directly. The round trip alone would also pass if both used some other escaping that no other
// program could show properly.
TEST(Kvtml, WhatIsWrittenReadsBackAsTheSameVocabulary) {
  const std::array<Text, 3> captions = {Cp437("Genitiv"), Cp437("Genus"), Cp437("")};
  const std::string xml = KvtmlOf(Cp437("Französisch"), captions, SampleEntries());
  const WordList list = ParseKvtml(xml);
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_EQ(Utf8(list.language), "Französisch");
  EXPECT_THAT(Readable(list.captions), ElementsAre("Genitiv", "Genus", ""));
  // The parsed entries carry lines and the samples do not, so both sides go through Contents
  // before they are compared.
  EXPECT_EQ(Contents(list.entries), Contents(SampleEntries()));

  // Parley shows the meanings as one readable text, the fields as what they are.
  EXPECT_THAT(xml, HasSubstr(R"(<text>exercitatio; C:\Weg\\; \\\;; a\\\b</text>)"));
  // A semicolon inside a meaning gets a backslash, and the separator between meanings is a bare
  // semicolon with a blank. A backslash is doubled only where it could be misread: the one inside
  // "C:\Weg" stays single, the one at its end is doubled. Two in a row become three, as the first
  // is doubled and the second, before a "b", is not.
  EXPECT_THAT(xml, HasSubstr("<text>Tisch; Tafel\\; Mahl</text>"));
  EXPECT_THAT(xml, HasSubstr("<pronunciation>männlich</pronunciation>"));
  // The caption lines carry the fields' default names in parentheses, which the reader does not
  // need. The third caption is empty, and its line ends at the colon without a trailing blank.
  EXPECT_THAT(xml, HasSubstr("Lexomat-Zusatzfeld 1 (Kommentar): Genitiv\n"
                             "Lexomat-Zusatzfeld 2 (Aussprache): Genus\n"
                             "Lexomat-Zusatzfeld 3 (Beispiel):</comment>"));
}

// Reading gives no problem only if two identifiers are found, so the writer has to put out both
// languages even when the foreign one has no name. With no entries no field is in use, and no
// default captions may appear either.
TEST(Kvtml, AnEmptyVocabularyWithoutLanguageOrCaptionsReadsBackEmpty) {
  const WordList list = ParseKvtml(KvtmlOf("", {}, {}));
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_EQ(list.language, "");
  EXPECT_THAT(Readable(list.captions), ElementsAre("", "", ""));
  EXPECT_THAT(list.entries, ElementsAre());
}

// The document is read with pugixml and not with ParseKvtml, so a structure that only this
// program's own reader would accept does not pass.
TEST(Kvtml, WhatIsWrittenIsAKvtml2DocumentWithEveryEntryInALesson) {
  const std::string xml = KvtmlOf(Cp437("Latein"), {}, SampleEntries());
  EXPECT_THAT(xml, StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" "
                              "\"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
                              "<kvtml version=\"2.0\">\n"));
  pugi::xml_document document;
  // The rest of the test walks this tree, so a parse error ends it here. A missing element is no
  // danger afterwards: pugixml returns an empty node whose values are empty strings, and the
  // comparison fails in the ordinary way.
  ASSERT_TRUE(document.load_string(xml.c_str()));
  const pugi::xml_node kvtml = document.child("kvtml");
  EXPECT_STREQ(kvtml.child("information").child_value("generator"), "Lexomat 2");
  EXPECT_STREQ(kvtml.child("information").child_value("title"), "Latein");
  // The date changes from day to day, so only its length is checked: ten characters, as in
  // "2023-04-02".
  EXPECT_EQ(std::string(kvtml.child("information").child_value("date")).size(), 10u);

  std::vector<std::string> identifiers;
  for (pugi::xml_node i : kvtml.child("identifiers").children("identifier")) {
    identifiers.push_back(std::string(i.attribute("id").value()) + " " + i.child_value("name") +
                          " " + i.child_value("locale"));
  }
  // The writer is given only the language's name, so the locale "la" has to be derived from it.
  // German is always written second, with its own locale, and the reader therefore finds it by its
  // first rule.
  EXPECT_THAT(identifiers, ElementsAre("0 Latein la", "1 Deutsch de"));

  std::vector<std::string> entries;
  for (pugi::xml_node e : kvtml.child("entries").children("entry")) {
    std::string described = e.attribute("id").value();
    for (pugi::xml_node t : e.children("translation")) {
      // The parser has resolved the XML references at this point, but the backslash escapes belong
      // to the text and remain. That is why "<&>" appears bare in the expected list while "Tafel\;
      // Mahl" keeps its backslash.
      described += std::string(" ") + t.attribute("id").value() + ":" + t.child_value("text");
    }
    entries.push_back(described);
  }
  // The ids count up from 0 in the order of the entries. These are ordinary literals, so each
  // backslash of the file is written twice: six before the "b" stand for three.
  EXPECT_THAT(
      entries,
      ElementsAre("0 0:amicus 1:Freund; Kamerad", "1 0:mensa 1:Tisch; Tafel\\; Mahl",
                  "2 0:Übung 1:exercitatio; C:\\Weg\\\\; \\\\\\;; a\\\\\\b", "3 0:#hash 1:Raute",
                  "4 0:\"zitiert\" 1:in Anführungszeichen", "5 0:<&> 1:x < y & z > w"));

  // Only the first container is looked at, so all entries must be in one lesson, which is named
  // after the language.
  const pugi::xml_node lesson = kvtml.child("lessons").child("container");
  EXPECT_STREQ(lesson.child_value("name"), "Latein");
  std::vector<std::string> inLesson;
  for (pugi::xml_node e : lesson.children("entry")) inLesson.push_back(e.attribute("id").value());
  EXPECT_THAT(inLesson, ElementsAre("0", "1", "2", "3", "4", "5"));
}

// The comment of a file can hold the user's own notes, so lines without the prefix are passed
// over. Field 2 has two blanks after its colon and keeps one of them, and the semicolon in field 3
// does not split the caption. The empty first caption shows that default names are not mixed with
// captions from the file.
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
  const WordList list = ParseKvtml(xml);
  EXPECT_THAT(Described(list.problems), ElementsAre());
  EXPECT_THAT(Readable(list.captions), ElementsAre("", " Genus", "Stammformen; Perfekt"));
  EXPECT_THAT(Described(list.entries), ElementsAre("8: amo = lieben [1||]"));
}

// Blanks and lone separators count as nothing. That makes entry 3 empty on both sides and leaves
// entry 4 with a word but no meaning. Entry 5 has neither half, and its comment is dropped without
// a problem.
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
</kvtml>)");
  EXPECT_THAT(Described(list.problems),
              ElementsAre("5:0 keine Bedeutung", "6:0 kein Wort", "8:0 keine Bedeutung"));
  EXPECT_THAT(list.entries, ElementsAre());
}

TEST(Kvtml, AFileThatIsNoKvtml2IsOneProblemWithItsLine) {
  struct Case {
    std::string xml;
    const char* problem;
  };
  // The line is that of the offending tag, not of the document's start: the html root comes after
  // a declaration and a blank line, so it is reported at 3.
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
    const WordList list = ParseKvtml(c.xml);
    EXPECT_THAT(Described(list.problems), ElementsAre(c.problem));
    EXPECT_THAT(list.entries, ElementsAre());
  }
}

// Columns count from 1 in the raw file, not in the decoded text. In "A &amp; B;&#32;Bło" the text
// starts at 31, the first reference takes columns 33 to 37 and the second 41 to 45, so the letter
// is at 47. A character that is itself written as a reference is placed at its ampersand, as 6:32
// for "a&#10;b". A CR LF pair ends one line, not two.
TEST(Kvtml, ACharacterOutsideTheCodePageIsNamedWithItsLineAndColumn) {
  struct Case {
    const char* foreign;
    const char* german;
    const char* problem;
  };
  // Line 6 holds the foreign translation, line 7 the German one; their texts begin in
  // column 31.
  const Case cases[] = {
      {"<text>Łódź</text>", "<text>Lodz</text>", "6:31 Zeichen U+0141 „Ł“ fehlt in Codepage 437"},
      {"<text>dom</text>", "<text>Haus; Bło</text>",
       "7:38 Zeichen U+0142 „ł“ fehlt in Codepage 437"},
      {"<text>dom</text>", "<text>A &amp; B;&#32;Bło</text>",
       "7:47 Zeichen U+0142 „ł“ fehlt in Codepage 437"},
      {"<text>dom</text>", "<text>Haus;\r\n Bło</text>",
       "8:3 Zeichen U+0142 „ł“ fehlt in Codepage 437"},
      {"<text><![CDATA[&amp; ł]]></text>", "<text>Haus</text>",
       "6:46 Zeichen U+0142 „ł“ fehlt in Codepage 437"},
      {"<text>dom</text><comment>ł</comment>", "<text>Haus</text>",
       "6:50 Zeichen U+0142 „ł“ fehlt in Codepage 437"},
      {"<text>dom</text>", "<text>Haus;\tBau\twerk</text>", "7:40 Steuerzeichen U+0009"},
      // References and escapes before the character in the same text.
      {"<text>x &amp; ł</text>", "<text>Haus</text>",
       "6:39 Zeichen U+0142 „ł“ fehlt in Codepage 437"},
      {"<text>dom</text>", R"(<text>Tafel\; &lt;Mahl&gt; ł</text>)",
       "7:52 Zeichen U+0142 „ł“ fehlt in Codepage 437"},
      {"<text>a&#10;b</text>", "<text>Haus</text>", "6:32 Steuerzeichen U+000A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.german);
    // The cases depend on this layout. Four blanks, a translation tag of 20 characters and a text
    // tag of 6 put the first letter of each text in column 31.
    const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                            "<kvtml version=\"2.0\">\n" +
                            "  <identifiers><identifier id=\"0\"><name>Polnisch</name></identifier>"
                            "<identifier id=\"1\"><name>Deutsch</name></identifier></identifiers>\n"
                            "  <entries>\n" +
                            "  <entry id=\"0\">\n" +  //
                            "    <translation id=\"0\">" + c.foreign + "</translation>\n" +
                            "    <translation id=\"1\">" + c.german + "</translation>\n" +
                            "  </entry>\n  </entries>\n</kvtml>\n";
    const WordList list = ParseKvtml(xml);
    // One problem is expected even for "Łódź", where the last letter is missing from the code page
    // too: the first such character is the one named. In the case with tabs, the one after the
    // semicolon is trimmed with the blanks around a meaning, so the one inside "Bau werk" at
    // column 40 is reported.
    EXPECT_THAT(Described(list.problems), ElementsAre(c.problem));
    EXPECT_THAT(list.entries, ElementsAre());
  }
}

// 100,000 entries on one line, the German translation before the foreign one: the
// places of the last entry's texts must come without walking the line again per entry.
TEST(Kvtml, ALargeFileOnOneLineIsReadInOneWalk) {
  // An entry takes about 170 bytes, so the line grows to some 17 million. Starting again at its
  // beginning for each entry would multiply that by the number of entries. No time is measured, so
  // a reader that did so would show only by running very long.
  constexpr int kEntries = 100'000;
  std::string xml =
      "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>Latein</name></identifier>"
      "<identifier id=\"1\"><name>Deutsch</name></identifier></identifiers><entries>";
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    xml += "<entry id=\"" + n + "\"><translation id=\"1\"><text>Bedeutung " + n +
           (i + 1 == kEntries ? "ł" : "") +
           "</text></translation><translation id=\"0\"><text>wort" + n + "</text><comment>c" + n +
           "</comment></translation></entry>";
  }
  xml += "</entries></kvtml>";
  const WordList list = ParseKvtml(xml);
  // The last entry holds the character that is missing from the code page and is left out. The
  // ones before it are kept, so a problem costs its own entry and not the list.
  ASSERT_EQ(list.entries.size(), size_t{kEntries - 1});
  EXPECT_EQ(Described(list.entries.back()), "1: wort99998 = Bedeutung 99998 [c99998||]");
  // The search gives a byte offset counted from 0, and columns count from 1. The offset serves as
  // a column because the document has no line break.
  const int column = static_cast<int>(xml.find("ł")) + 1;  // all else is ASCII
  EXPECT_THAT(Described(list.problems), ElementsAre("1:" + std::to_string(column) +
                                                    " Zeichen U+0142 „ł“ fehlt in Codepage 437"));
}

}  // namespace
}  // namespace lexomat
