#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "terminal/delivered_files.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::Deliver;
using testing::kLastTitleRow;
using testing::TempFolder;
using testing::TmuxSession;

std::string Line(const std::string& screen, int row) {
  std::istringstream lines(screen);
  std::string line;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
  }
  return line;
}

// The text asked on the question row: "Was heißt  lieben ? ".
std::string Asked(const std::string& questionRow) {
  const std::string lead = "Was heißt";
  size_t start = questionRow.find(lead);
  if (start == std::string::npos) return "";
  start = questionRow.find_first_not_of(' ', start + lead.size());
  size_t end = questionRow.find(" ?", start);
  return end == std::string::npos ? "" : questionRow.substr(start, end - start);
}

// Answers every question of one practice run: the first one wrong, all others right.
// Returns the texts that were asked when the answer was wrong.
std::vector<std::string> PractiseOneDirection(TmuxSession& session,
                                              const std::map<std::string, std::string>& answers) {
  std::vector<std::string> wronglyAnswered;
  for (int question = 0; question < 20; ++question) {
    std::string screen;
    bool finished = false;
    for (int i = 0; i < 750; ++i) {
      screen = session.Screen();
      if (screen.find("Note           :") != std::string::npos &&
          screen.find("Drücken Sie eine Taste") != std::string::npos) {
        finished = true;
        break;
      }
      TmuxSession::Cursor cursor = session.CursorNow();
      if (cursor.visible && cursor.row == 9) {
        screen = session.Screen();  // the question as it stands now the field is open
        break;
      }
      usleep(40000);
    }
    if (finished) {
      session.Keys("Space");
      return wronglyAnswered;
    }
    std::string asked = Asked(Line(screen, 9));
    EXPECT_TRUE(answers.count(asked)) << screen;
    bool answerWrongly = question == 0;
    session.Text(answerWrongly ? "falsch" : answers.at(asked));
    session.Keys("Enter");
    if (answerWrongly) {
      wronglyAnswered.push_back(asked);
      EXPECT_TRUE(session.WaitFor("FALSCH, die richtige Antwort ist :")) << session.Screen();
      // The box goes, the card stays, and a key is awaited.
      for (int i = 0; i < 750 && session.Screen().find("FALSCH") != std::string::npos; ++i)
        usleep(40000);
      session.Keys("Space");
    } else {
      EXPECT_TRUE(session.WaitFor("R I C H T I G")) << session.Screen();
    }
    for (int i = 0; i < 750 && session.CursorNow().visible; ++i) usleep(20000);
  }
  ADD_FAILURE() << "the run did not end";
  return wronglyAnswered;
}

TEST(PracticeJourney, BothDirectionsThenTheWrongWordsAreInFalscheVok) {
  TempFolder folder;
  Deliver(folder);
  folder.Write("PRAXIS.VOK",
               "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\n"
               "amo\r\n\r\nlieben\r\n\r\n"
               "domus\r\n\r\nHaus\r\n\r\n"
               "rex\r\n\r\nK\x94nig\r\n\r\n");
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.PassTitle(kLastTitleRow)) << session.Screen();

  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("Wählen Sie die Datei")) << session.Screen();
  session.Keys("Down Down Enter Enter");  // ENGLISCH, LATEIN, PRAXIS
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : PRAXIS.VOK")) << session.Screen();

  session.Keys("F6");
  std::vector<std::string> wrong = PractiseOneDirection(
      session, {{"lieben", "amo"}, {"Haus", "domus"}, {"König", "rex"}});
  std::vector<std::string> wrongBack = PractiseOneDirection(
      session, {{"amo", "lieben"}, {"domus", "haus"}, {"rex", "könig"}});
  ASSERT_EQ(wrong.size(), 1u);
  ASSERT_EQ(wrongBack.size(), 1u);
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();

  // The second run's wrong answer is what Falsche.vok holds.
  std::map<std::string, std::string> wordOf = {{"amo", "amo"}, {"domus", "domus"}, {"rex", "rex"}};
  std::string falsche = folder.Read("FALSCHE.VOK");
  ASSERT_NE(falsche, "");
  EXPECT_EQ(falsche.substr(0, 29), "Lexomat by Quendril\r\nLatein\r\n");
  EXPECT_NE(falsche.find("\r\n" + wordOf.at(wrongBack[0]) + "\r\n"), std::string::npos) << falsche;

  session.Keys("F3");
  ASSERT_TRUE(session.WaitFor("Wählen Sie die Datei")) << session.Screen();
  session.Keys("Down Enter Enter");  // ENGLISCH, FALSCHE, LATEIN, PRAXIS
  ASSERT_TRUE(session.WaitFor("Achtung ! Im Speicher befindliche Vokabeln")) << session.Screen();
  session.Keys("j");
  ASSERT_TRUE(session.WaitFor("Aktuelle Datei : FALSCHE.VOK")) << session.Screen();
  EXPECT_TRUE(session.WaitFor("Vokabeln: 1 ")) << session.Screen();

  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("(J/N)"));
  session.Keys("j");
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
}  // namespace lexomat
