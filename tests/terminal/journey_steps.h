// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steps that the journeys through the real program share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_pc.h"
#include "terminal/tmux_session.h"

namespace lexomat::testing {

inline std::string Line(const std::string& screen, int row) {
  std::istringstream lines(screen);
  std::string line;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
  }
  return line;
}

// The text asked on the question row: "Was heißt  lieben ? ".
inline std::string Asked(const std::string& questionRow) {
  const std::string lead = "Was heißt";
  size_t start = questionRow.find(lead);
  if (start == std::string::npos) return "";
  start = questionRow.find_first_not_of(' ', start + lead.size());
  size_t end = questionRow.find(" ?", start);
  return end == std::string::npos ? "" : questionRow.substr(start, end - start);
}

// Answers every question of one practice run: the first one wrong (unless all are to
// be right), all others right. Returns the texts that were asked when the answer was
// wrong.
inline std::vector<std::string> PractiseOneDirection(
    TmuxSession& session, const std::map<std::string, std::string>& answers,
    bool firstWrong = true) {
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
      // The next screen must be up before anyone looks again, or its result
      // would be taken for the next direction's.
      session.Keys("Space");
      for (int i = 0; i < 750 && session.Screen().find("Note           :") != std::string::npos;
           ++i)
        usleep(40000);
      return wronglyAnswered;
    }
    std::string asked = Asked(Line(screen, 9));
    EXPECT_TRUE(answers.count(asked)) << screen;
    bool answerWrongly = firstWrong && question == 0;
    session.Text(answerWrongly ? "falsch" : answers.at(asked));
    session.Keys("Enter");
    if (answerWrongly) {
      wronglyAnswered.push_back(asked);
      EXPECT_TRUE(session.WaitFor("FALSCH, die richtige Antwort ist :")) << session.Screen();
      // The box goes, the card stays, and a key is awaited.
      for (int i = 0; i < 750 && session.Screen().find("FALSCH") != std::string::npos; ++i)
        usleep(40000);
      // The next question opens at once; its field shows the cursor again.
      session.Keys("Space");
    } else {
      EXPECT_TRUE(session.WaitFor("R I C H T I G")) << session.Screen();
      for (int i = 0; i < 750 && session.CursorNow().visible; ++i) usleep(20000);
    }
  }
  ADD_FAILURE() << "the run did not end";
  return wronglyAnswered;
}

// Picks a file in the file selection dialog: moves down to its row, chooses it and
// confirms.
inline void PickFile(TmuxSession& session, int downs) {
  ASSERT_TRUE(session.WaitFor("Wählen Sie die Datei")) << session.Screen();
  for (int i = 0; i < downs; ++i) session.Keys("Down");
  session.Keys("Enter Enter");
}

// Types into the field that opens on the prompt row once the screen shows the prompt.
inline void Answer(TmuxSession& session, const std::string& prompt, int fieldColumn,
                   const std::string& text) {
  ASSERT_TRUE(session.WaitFor(prompt)) << session.Screen();
  ASSERT_TRUE(session.WaitForCursorAt(fieldColumn, 5)) << session.Screen();
  if (!text.empty()) session.Text(text);
  session.Keys("Enter");
}

inline const char kWordPrompt[] = "Geben Sie eine Vokabel ein: ";
inline const char kMeaningPrompt[] = "Geben Sie eine Bedeutung ein : ";
constexpr int kWordField = 3 + 28, kMeaningField = 3 + 31;

// One word in the entry screen (F5): its extra fields by caption, then its meanings;
// each meaning is on the card before the next is typed.
inline void EnterWord(TmuxSession& session, const std::string& word,
                      const std::vector<std::pair<std::string, std::string>>& fields,
                      const std::vector<std::string>& meanings) {
  Answer(session, kWordPrompt, kWordField, word);
  for (const auto& [caption, field] : fields) {
    std::string prompt = "Geben Sie " + caption + " ein : ";
    Answer(session, prompt, 3 + static_cast<int>(prompt.size()), field);
  }
  for (const std::string& meaning : meanings) {
    Answer(session, kMeaningPrompt, kMeaningField, meaning);
    ASSERT_TRUE(session.WaitFor(meaning + " ")) << session.Screen();
  }
  Answer(session, kMeaningPrompt, kMeaningField, "");
}

// Opens the settings screen from the main menu.
inline void OpenSettings(TmuxSession& session) {
  session.Keys("Tab");
  ASSERT_TRUE(session.WaitFor("E i n s t e l l u n g e n")) << session.Screen();
}

// Opens the settings' field of the language name (F5), which holds "Latein".
inline void OpenLanguageField(TmuxSession& session) {
  OpenSettings(session);
  session.Keys("F5");
  ASSERT_TRUE(session.WaitForCursorAt(62, 10)) << session.Screen();
}

// Types the language's name into the settings (its field emptied first) and stores
// them; the settings show "Deutsch «-» " and the name as it arrived.
inline void NameTheLanguage(TmuxSession& session, const std::string& typed,
                            const std::string& shown) {
  OpenLanguageField(session);
  session.Keys("C-y");
  session.Text(typed);
  session.Keys("Enter");
  ASSERT_TRUE(session.WaitFor("Deutsch «-» " + shown)) << session.Screen();
  session.Keys("Enter");
}

// Leaves the program from the main menu with Esc and J; it ends with exit code 0.
inline void Leave(TmuxSession& session) {
  ASSERT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  session.Keys("Escape");
  ASSERT_TRUE(session.WaitFor("(J/N)"));
  session.Keys("j");
  EXPECT_EQ(session.WaitForExit(), 0);
}

// Prints with F8 on sheets of the given length, going on at every sheet prompt once
// its form feed is in LPT1.PRN; returns how many sheets were changed.
inline size_t PrintOnSheets(TmuxSession& session, const TempFolder& folder,
                            const std::string& length) {
  session.Keys("F8");
  EXPECT_TRUE(session.WaitFor("Seitenlänge  :")) << session.Screen();
  session.Keys("F1");
  EXPECT_TRUE(session.WaitForCursorAt(49, 7)) << session.Screen();
  session.Keys("C-y");
  session.Text(length);
  session.Keys("Enter");
  EXPECT_TRUE(session.WaitFor(length + "  ")) << session.Screen();
  session.Keys("Enter");
  size_t sheetsChanged = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string screen = session.Screen();
    if (screen.find("H a u p t - M e n u") != std::string::npos) break;
    std::string printed = folder.Read("LPT1.PRN");
    size_t formFeeds = static_cast<size_t>(std::count(printed.begin(), printed.end(), '\f'));
    if (screen.find("Bitte nächstes Blatt einlegen und Taste drücken") != std::string::npos &&
        formFeeds > sheetsChanged) {
      session.Keys("Space");
      ++sheetsChanged;
    }
    usleep(40000);
  }
  EXPECT_TRUE(session.WaitFor("H a u p t - M e n u")) << session.Screen();
  return sheetsChanged;
}

}  // namespace lexomat::testing
