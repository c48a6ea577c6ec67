// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/anki_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexomat {
namespace {

// An entry as readable UTF-8: word, meanings, fields.
struct Seen {
  std::string word;
  std::vector<std::string> meanings;
  // The default lets a case leave the fields out; it then expects three empty ones.
  std::array<std::string, 3> fields{};
  // Needed for EXPECT_EQ on whole vectors of entries.
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this operator by the argument's type and prints entries with it when a
// comparison fails, instead of their raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << "{" << s.word << " |";
  for (const std::string& m : s.meanings) out << " " << m << ";";
  return out << " | " << s.fields[0] << ", " << s.fields[1] << ", " << s.fields[2] << "}";
}

// Converts the code page texts of the parsed list to UTF-8, so that the expectations can be
// ordinary literals.
std::vector<Seen> SeenIn(const WordList& list) {
  std::vector<Seen> seen;
  for (const WordListEntry& e : list.entries) {
    Seen s{Utf8(e.word), {}, {Utf8(e.fields[0]), Utf8(e.fields[1]), Utf8(e.fields[2])}};
    for (const Text& m : e.meanings) s.meanings.push_back(Utf8(m));
    seen.push_back(s);
  }
  return seen;
}

// One line for each problem, as "line:column: reason". An empty result therefore means that the
// text was read without complaint.
std::string ProblemsOf(const WordList& list) {
  std::string text;
  for (const WordListProblem& p : list.problems) {
    text += std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.reason + "\n";
  }
  return text;
}

// Anki's "Notes in Plain Text" export with GUID, note type, deck and tags columns and
// HTML, as a person sees it in Anki: a deck of a note type with an extra field.
constexpr char kAnkiNotes[] =
    "#separator:tab\n"
    "#html:true\n"
    "#guid column:1\n"
    "#notetype column:2\n"
    "#deck column:3\n"
    "#tags column:7\n"
    "f|Kz7$Xq/g\tLatein-Notiz\tLatein::Lektion 1\tamicus\tFreund<br>Kamerad\tamici\tnomen "
    "lektion1\n"
    "O5j%U>]3+~\tLatein-Notiz\tLatein::Lektion 1\t<b>canis</b>\t<div>Hund &amp; Hündin</div>"
    "<div>Köter</div>\t\tnomen\n"
    "b8#C!qL_0w\tBasic\tLatein\tvenire&nbsp;\t\"kommen; <i>an</i>kommen\"\t\"veni, "
    "\"\"ventum\"\"\"\t\n"
    "Hx]L7pW2nE\tBasic\tLatein\t&lt;ad&gt;\tzu&#44; an&#x3b; bei\t\t\n";

TEST(AnkiText, NotesAsAnkiExportsThemComeAsAnkiShowsThem) {
  const WordList list = ParseAnkiText(kAnkiNotes, CodePage::Pc437());
  EXPECT_EQ(ProblemsOf(list), "");
  // Columns 1, 2, 3 and 7 are claimed by the headers, so columns 4 to 6 become word, meanings and
  // first field. A <br>, a <div> or a bare semicolon parts meanings, while <b> and <i> just
  // vanish. The semicolon written as &#x3b; is text and parts nothing: "zu, an; bei" stays one
  // meaning.
  const std::vector<Seen> expected = {
      {"amicus", {"Freund", "Kamerad"}, {"amici", "", ""}},
      {"canis", {"Hund & Hündin", "Köter"}, {}},
      {"venire", {"kommen", "ankommen"}, {"veni, \"ventum\"", "", ""}},
      {"<ad>", {"zu, an; bei"}, {}},
  };
  EXPECT_EQ(SeenIn(list), expected);
}

// A text that must be read without any problem, and the entries it must give; the first member
// labels the case in a failure message.
struct ParseCase {
  const char* what;
  std::string text;
  std::vector<Seen> entries;
};

TEST(AnkiText, HeadersSeparatorsAndQuoting) {
  // Without a #separator line the separator is guessed, a tab before a semicolon, that before a
  // comma, and a blank last. "Haus;house, home" is thus split at the semicolon, and the comma
  // stays in the meaning. Once a tab separates the columns, the semicolons in the second column
  // still part the meanings.
  const ParseCase cases[] = {
      {"separator by name", "#separator:Comma\nHaus,house\n", {{"Haus", {"house"}}}},
      {"separator name in any case", "#separator:PIPE\nHaus|house\n", {{"Haus", {"house"}}}},
      {"separator colon", "#separator:Colon\nHaus:house\n", {{"Haus", {"house"}}}},
      {"separator space", "#separator:Space\nHaus house\n", {{"Haus", {"house"}}}},
      {"separator as a character", "#separator:|\nHaus|house\n", {{"Haus", {"house"}}}},
      {"header value with blanks", "#separator: semicolon \nHaus;house\n", {{"Haus", {"house"}}}},
      {"guessed tab before semicolon", "Haus\thouse; home\n", {{"Haus", {"house", "home"}}}},
      {"guessed semicolon before comma", "Haus;house, home\n", {{"Haus", {"house, home"}}}},
      {"guessed comma", "Haus,house\n", {{"Haus", {"house"}}}},
      {"guessed blank", "Haus house\n", {{"Haus", {"house"}}}},
      {"guess after comments", "# a comment\n# another\nHaus,house\n", {{"Haus", {"house"}}}},
      {"blanks trimmed", " Haus \t house ; home \n", {{"Haus", {"house", "home"}}}},
      {"quoted separator, quotes, line end",
       "#separator:Comma\n\"Haus, groß\",\"sagt \"\"hallo\"\"\nund mehr\"\n",
       {{"Haus, groß", {"sagt \"hallo\"", "und mehr"}}}},
      {"a quoted word keeps its line end as a blank",
       "\"zwei\r\nZeilen\"\tx\n",
       {{"zwei Zeilen", {"x"}}}},
      {"a lone LF or CR in a quoted word or field is a blank too",
       "\"zwei\nZeilen\"\tx\t\"ein\rFeld\"\n",
       {{"zwei Zeilen", {"x"}, {"ein Feld", "", ""}}}},
      {"a quote inside an unquoted field stays", "Ha\"us\thouse\n", {{"Ha\"us", {"house"}}}},
      {"quoted fields keep their blanks",
       "\" Haus\"\t\" house ;  home \"\n",
       {{" Haus", {" house ", " home "}}}},
      {"escaped semicolon and backslash",
       "Haus\tTafel\\; Mahl; C:\\\\Weg\\x\n",
       {{"Haus", {"Tafel; Mahl", "C:\\Weg\\x"}}}},
      {"CR LF, CR and a byte-order mark",
       "\xEF\xBB\xBF"
       "a\tb\r\nc\td\re\tf",
       {{"a", {"b"}}, {"c", {"d"}}, {"e", {"f"}}}},
      {"empty lines and trailing empty columns", "\na;b;;;\n;;\n", {{"a", {"b"}}}},
      {"comment lines among the words", "a\tb\n#c\td\ne\tf\n", {{"a", {"b"}}, {"e", {"f"}}}},
      {"#notetype, #deck, #tags are taken",
       "#notetype:Basic\n#deck:Latein\n#tags:a b\nHaus\thouse\n",
       {{"Haus", {"house"}}}},
      {"html off keeps tags",
       "#html:false\n<b>x</b>\ta &amp; b\n",
       {{"<b>x</b>", {"a &amp", "b"}}}},
      {"html: blocks, entities, blanks",
       "#html:true\n<p>a  b</p>\t<ul><li>eins</li><li>zwei&nbsp;</li></ul>&#59;x\n",
       {{"a b", {"eins", "zwei", ";x"}}}},
      {"html: an unknown reference and a lone < stay",
       "#html:true\na &foo; b\t1 < 2\n",
       {{"a &foo; b", {"1 < 2"}}}},
      {"extra fields", "a\tb\tf1\tf2\tf3\n", {{"a", {"b"}, {"f1", "f2", "f3"}}}},
      {"35 characters fit", "a\t" + std::string(35, 'x') + "\n", {{"a", {std::string(35, 'x')}}}},
      {"typographic characters", "„Haus“ – groß…\tdon’t\n", {{"\"Haus\" - groß...", {"don't"}}}},
  };
  // What a line end inside quotes does depends on the column: among the meanings it begins a new
  // one, in a word or field it becomes one blank, also when it is CR LF. Quotes also keep outer
  // blanks, except for one blank after a parting semicolon: " house ;  home " gives " house " and
  // " home ".
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    const WordList list = ParseAnkiText(c.text, CodePage::Pc437());
    EXPECT_EQ(ProblemsOf(list), "");
    EXPECT_EQ(SeenIn(list), c.entries);
  }
}

// The names come from a #columns line or from a first row recognised by its names. The first
// remaining column gives the language, the second holds the meanings, and those after it give the
// captions. Columns claimed by a header such as #guid column are taken out beforehand, so
// GUID,Englisch,Deutsch gives Englisch.
TEST(AnkiText, ColumnNamesGiveTheLanguageAndTheCaptions) {
  struct Case {
    std::string text;
    std::string language;
    // "Feld 2" counts as no caption, being the name that AnkiTextOf() writes for an empty second
    // one.
    std::array<std::string, 3> captions;
    // Shows whether the first line was used up as names or kept as a word: Haus and Katze give 2,
    // a recognised header row with one word below it gives 1.
    size_t entries;
  };
  const Case cases[] = {
      {"#columns:Latein\tDeutsch\tGenitiv\tFeld 2\tGenus\na\tb\n",
       "Latein",
       {"Genitiv", "", "Genus"},
       1},
      {"#separator:Comma\n#columns:GUID,Englisch,Deutsch\n#guid column:1\nx,a,b\n",
       "Englisch",
       {},
       1},
      // A spreadsheet's header row, with quoted fields as LibreOffice writes them.
      {"Englisch;Deutsch;Aussprache\r\n\"dog\";\"Hund\";\"dog\"\r\n",
       "Englisch",
       {"Aussprache"},
       1},
      {"\"Word\",\"Meaning\"\r\nhouse,Haus\r\n", "", {}, 1},
      {"Vorderseite\tRückseite\nhouse\tHaus\n", "", {}, 1},
      // Without such names the first line is a word.
      {"Haus\thouse\nKatze\tcat\n", "", {}, 2},
      // Only the first line can name the columns.
      {"Haus\thouse\nWort\tDeutsch\n", "", {}, 2},
      {"Griechisch-Alt-Neu\tDeutsch\na\tb\n", "Griechisch-Al", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const WordList list = ParseAnkiText(c.text, CodePage::Pc437());
    EXPECT_EQ(Utf8(list.language), c.language);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Utf8(list.captions[i]), c.captions[i]) << i;
    EXPECT_EQ(list.entries.size(), c.entries) << ProblemsOf(list);
  }
}

TEST(AnkiText, ProblemsNameTheirLineAndColumn) {
  struct Case {
    std::string text;
    std::string problems;
  };
  // Columns count from 1 and a tab counts as one: in "Katze", tab, "cat, żaba" the ż is the 12th.
  // Column 0 marks a problem of the whole line, such as a sixth column where word, meanings and
  // three fields allow five. An unclosed quotation mark is reported at the line where its row
  // begins.
  const Case cases[] = {
      {"#separator:Dash\na-b\n", "1:0: unbekannter Trenner „Dash“\n"},
      {"#html:yes\na\tb\n", "1:0: #html: verlangt true oder false, nicht „yes“\n"},
      {"#tags column:0\na\tb\n", "1:0: #tags column: verlangt eine Spaltennummer ab 1\n"},
      {"a\tb\nKatze\tcat, żaba\n", "2:12: Zeichen U+017C „ż“ fehlt in Codepage 437\n"},
      {"Katze€\tcat\n", "1:6: Zeichen U+20AC „€“ fehlt in Codepage 437\n"},
      {"a\tb\tc\td\te\tf\n", "1:0: mehr als fünf Spalten\n"},
      {"cat\n", "1:0: keine Bedeutung\n"},
      {"cat\t ; \n", "1:0: keine Bedeutung\n"},
      {"\tKatze\n", "1:0: kein Wort\n"},
      {"cat\txxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
       "1:0: eine Bedeutung länger als 35 Zeichen: „xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx“\n"},
      {"\xC3\x28\tKatze\n", "1:1: Bytes, die kein UTF-8 sind\n"},
      {"a\tb\x01\n", "1:4: Steuerzeichen U+0001\n"},
      {"a\t\"b\nc\td\n", "1:0: Anführungszeichen wird nicht geschlossen\n"},
      {"\"a\"x\tb\nc\td\n", "1:0: Text nach dem schließenden Anführungszeichen\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The whole text is compared, so a case also fails if one mistake sets off further problems on
    // the same or a later line.
    EXPECT_EQ(ProblemsOf(ParseAnkiText(c.text, CodePage::Pc437())), c.problems);
  }
}

TEST(AnkiText, WhatIsWrittenIsReadBackTheSame) {
  // Each word or field here holds something that could be misread if written bare: a leading #
  // would start a comment, outer blanks would be trimmed, and a semicolon or backslash in a
  // meaning needs an escape. The last word holds a tab byte, which must come back as a character
  // of the word and not as a column separator.
  std::vector<WordListEntry> entries = {
      {0, Cp437("amicus"), {Cp437("Freund"), Cp437("Kamerad")}, {Cp437("amici"), Cp437("m"), ""}},
      {0, Cp437("#hashtag"), {Cp437("Stichwort")}, {}},
      {0, Cp437("\"quote\""), {Cp437("Zitat \"x\"")}, {}},
      {0, Cp437(" leer "), {Cp437(" vorn"), Cp437("hinten "), Cp437("a;b\\c")}, {"", "", ""}},
      {0, Cp437("Übung"), {Cp437("exercitatio")}, {Cp437("# f1"), "", Cp437("f3 \"x\"")}},
      {0, Cp437("a,b|c:d"), {Cp437("Schön, groß")}, {}},
      {0,
       Text("\x15"
            "1\t2"),
       {Cp437("Paragraph")},
       {}},  // shown as §1○2
  };
  const std::array<Text, 3> captions = {Cp437("Genitiv"), "", Cp437("Genus \"x\"")};
  const std::string text = AnkiTextOf(Cp437("Latein"), captions, entries, CodePage::Pc437());
  // Everything before the first word is pinned exactly. The empty second caption is written as
  // "Feld 2" to hold its column, and the third is quoted with its inner quotation marks doubled.
  EXPECT_EQ(text.substr(0, text.find("amicus")),
            "#separator:tab\n#html:false\n#columns:Latein\tDeutsch\tGenitiv\tFeld 2\t"
            "\"Genus \"\"x\"\"\"\n");
  // The word contains no separator, yet it must be quoted, or the reader would skip its line as a
  // comment.
  EXPECT_NE(text.find("\n\"#hashtag\"\tStichwort\n"), std::string::npos);
  const WordList back = ParseAnkiText(text, CodePage::Pc437());
  EXPECT_EQ(ProblemsOf(back), "");
  EXPECT_EQ(back.language, Cp437("Latein"));
  // The empty caption has to come back empty, not as the "Feld 2" that stands for it in the text.
  EXPECT_EQ(back.captions, captions);
  // Ends the test on a wrong number of entries, because the loop below indexes both vectors by the
  // same position.
  ASSERT_EQ(back.entries.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(back.entries[i].word, entries[i].word);
    EXPECT_EQ(back.entries[i].meanings, entries[i].meanings);
    EXPECT_EQ(back.entries[i].fields, entries[i].fields);
  }
}

}  // namespace
}  // namespace lexomat
