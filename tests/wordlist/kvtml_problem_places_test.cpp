// SPDX-License-Identifier: GPL-3.0-or-later
// Reading KVTML: the line and column a problem names, through references, line ends,
// escapes and CDATA, and found in one walk over a large document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/word_list_described.h"
#include "wordlist/kvtml.h"

namespace lexomat {
namespace {

using testing::Described;
using ::testing::ElementsAre;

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
    const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                            "<kvtml version=\"2.0\">\n" +
                            "  <identifiers><identifier id=\"0\"><name>Polnisch</name></identifier>"
                            "<identifier id=\"1\"><name>Deutsch</name></identifier></identifiers>\n"
                            "  <entries>\n" +
                            "  <entry id=\"0\">\n" +  //
                            "    <translation id=\"0\">" + c.foreign + "</translation>\n" +
                            "    <translation id=\"1\">" + c.german + "</translation>\n" +
                            "  </entry>\n  </entries>\n</kvtml>\n";
    const WordList list = ParseKvtml(xml, CodePage::Pc437());
    EXPECT_THAT(Described(list.problems), ElementsAre(c.problem));
    EXPECT_THAT(list.entries, ElementsAre());
  }
}

// 100,000 entries on one line, the German translation before the foreign one: the
// places of the last entry's texts must come without walking the line again per entry.
TEST(Kvtml, ALargeFileOnOneLineIsReadInOneWalk) {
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
  const WordList list = ParseKvtml(xml, CodePage::Pc437());
  ASSERT_EQ(list.entries.size(), size_t{kEntries - 1});
  EXPECT_EQ(Described(list.entries.back()), "1: wort99998 = Bedeutung 99998 [c99998||]");
  const int column = static_cast<int>(xml.find("ł")) + 1;  // all else is ASCII
  EXPECT_THAT(Described(list.problems), ElementsAre("1:" + std::to_string(column) +
                                                    " Zeichen U+0142 „ł“ fehlt in Codepage 437"));
}

}  // namespace
}  // namespace lexomat
