// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit/enter_vocabulary.h"

#include <gtest/gtest.h>

#include "edit/edit_fixture.h"
#include "screen/drawing.h"

namespace lexomat {
namespace {

using testing::Editing;

const char kMeaningPrompt[] = "Geben Sie eine Bedeutung ein : ";
const char kMemoryShort[] =
    "Achtung ! Speicherplatz wird knapp ! Vokabeleingabe wird abgebrochen !";

bool Enter(Editing& e) {
  return e.Run([&] { EnterVocabulary(e.pc, e.run); });
}

TEST(EnterVocabulary, ANewWordIsNotLeftWithoutAMeaning) {
  Editing e;
  e.t.keyboard.Type("amo\r");
  e.t.keyboard.Then([&] {
    EXPECT_TRUE(e.t.Shows("V o k a b e l e i n g a b e"));
    EXPECT_EQ(e.t.TextAt(3, 5, 31), kMeaningPrompt);
    EXPECT_EQ(e.t.ColourAt(3, 5), Magenta);
    EXPECT_EQ(e.t.TextAt(4, 8, 3), "amo");
  });
  e.t.keyboard.Type("\r");
  e.t.keyboard.Type("xy\x1b");  // Esc counts as empty too
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(3, 5, 40), kMeaningPrompt + std::string(9, ' ')); });
  e.t.keyboard.Type("lieben\r");
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(4, 10, 6), "lieben"); });
  e.t.keyboard.Type("\r");  // the word has a meaning now: done with it
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 5, 28), "Geben Sie eine Vokabel ein: ");
    EXPECT_FALSE(e.t.Shows("lieben"));
  });
  e.t.keyboard.Type("\r");
  EXPECT_TRUE(Enter(e));
  EXPECT_EQ(e.Words(), std::vector<std::string>{"amo"});
  EXPECT_EQ(Editing::Meanings(e.run.list.First()), std::vector<std::string>{"lieben"});
  EXPECT_EQ(e.run.entryCount, 1);
  EXPECT_EQ(e.pauses.Delayed(), 0);
}

TEST(EnterVocabulary, AWordTypedInAnotherCaseIsCompleted) {
  Editing e;
  e.Add("Ämo", {"lieben"});
  e.t.keyboard.TypeText("ämo\r");
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(4, 8, 3), "Ämo");
    EXPECT_EQ(e.t.TextAt(4, 10, 6), "lieben");
  });
  e.t.keyboard.Type("LIEBEN\r");  // a meaning it has: nothing added
  e.t.keyboard.Type("\r");        // an empty meaning ends the word at once
  e.t.keyboard.Type("\r");
  EXPECT_TRUE(Enter(e));
  EXPECT_EQ(e.Words(), std::vector<std::string>{"Ämo"});
  EXPECT_EQ(Editing::Meanings(e.run.list.First()), std::vector<std::string>{"lieben"});
  EXPECT_EQ(e.run.entryCount, 1);
}

// Captions are used from the first on: without a caption for field 2, field 3 is not
// asked either.
TEST(EnterVocabulary, ExtraFieldsAreAskedWhileCaptionsAndAnswersLast) {
  Editing e;
  e.run.settings.ExtendedQuery = true;
  e.run.settings.ExtraCaptions = {"Genitiv", "", "Genus"};
  e.t.keyboard.Type("amor\r");
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 5, 24), "Geben Sie Genitiv ein : ");
    EXPECT_EQ(e.t.ColourAt(13, 5), LightCyan);
    EXPECT_EQ(e.t.ColourAt(20, 5), Magenta);
  });
  e.t.keyboard.Type("amoris\r");
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.TextAt(3, 5, 31), kMeaningPrompt);
    EXPECT_EQ(e.t.TextAt(4, 8, 12), "amor, amoris");
  });
  e.t.keyboard.Type("Liebe\r\r");
  // The same word again: the field is offered as it is; Esc keeps it.
  e.t.keyboard.Type("amor\r");
  e.t.keyboard.Then([&] { EXPECT_EQ(e.t.TextAt(27, 5, 6), "amoris"); });
  e.t.keyboard.Type("\x1b\r\r");
  EXPECT_TRUE(Enter(e));
  EXPECT_EQ(Editing::Fields(e.run.list.First()), (std::vector<std::string>{"amoris", "", ""}));
}

// Behind a caption of 30 characters the field would reach the frame of the prompt
// band: it ends at column 79 and scrolls, and the field keeps all 35 characters.
TEST(EnterVocabulary, AnExtraFieldBehindALongCaptionStaysInsideTheFrame) {
  const std::string caption = "Genitiv im Singular und Plural";     // 30 characters
  const std::string typed = "amoris amorum amori amoribus amorem";  // 35 characters
  Editing e;
  e.run.settings.ExtendedQuery = true;
  e.run.settings.ExtraCaptions = {Cp437(caption), "", ""};
  e.t.keyboard.Type("amor\r");
  e.t.keyboard.Type(typed);
  e.t.keyboard.Then([&] {
    EXPECT_EQ(e.t.Row(5), "║ Geben Sie " + caption + " ein : " + typed.substr(6) + " ║");
    EXPECT_EQ(e.t.AttributeAt(80, 5), kFrameAttribute);
    std::string band = "╠";
    for (int i = 0; i < 78; ++i) band += "═";
    EXPECT_EQ(e.t.Row(6), band + "╣");
  });
  e.t.keyboard.Type("\rLiebe\r\r\r");
  EXPECT_TRUE(Enter(e));
  EXPECT_EQ(Editing::Fields(e.run.list.First()), (std::vector<std::string>{typed, "", ""}));
}

TEST(EnterVocabulary, ShortMemoryEndsTheInputAndKeepsWhatWasEntered) {
  // 15000 reserved; amo takes 16 bytes, lieben 11, x 6.
  Editing e(15000 + 30);
  e.t.keyboard.Type("amo\rlieben\rx\r");
  EXPECT_TRUE(Enter(e));
  EXPECT_TRUE(e.t.Shows(kMemoryShort));
  EXPECT_EQ(e.pauses.Delayed(), 3000);
  EXPECT_EQ(Editing::Meanings(e.run.list.First()), (std::vector<std::string>{"lieben", "x"}));

  Editing full(14999);
  EXPECT_TRUE(Enter(full));
  EXPECT_TRUE(full.t.Shows(kMemoryShort));
  EXPECT_EQ(full.t.keyboard.KeysRead(), 0);
}

}  // namespace
}  // namespace lexomat
