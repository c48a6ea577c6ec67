#include <gtest/gtest.h>
#include <signal.h>

#include "support/test_pc.h"
#include "terminal/tmux_session.h"

namespace lexomat {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

TEST(RealTerminal, DrawsFramesAndUmlautsAndTakesTypedText) {
  TempFolder folder;
  TmuxSession session(LEXOMAT_BINARY, folder.Path());
  ASSERT_TRUE(session.WaitFor("B i l d s c h i r m")) << session.Screen();
  EXPECT_NE(session.Screen().find("╔════"), std::string::npos);
  session.Text("Grüße");
  session.Keys("Left BSpace Enter");
  ASSERT_TRUE(session.WaitFor("Sie schrieben: Grüe")) << session.Screen();
  session.Keys("F5");
  EXPECT_EQ(session.WaitForExit(), 0);
  std::string stty = session.TerminalSettingsAfterExit();
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
}

TEST(RealTerminal, IsRestoredWhenTheProgramIsTerminated) {
  for (int signal : {SIGTERM, SIGHUP}) {
    TempFolder folder;
    TmuxSession session(LEXOMAT_BINARY, folder.Path());
    ASSERT_TRUE(session.WaitFor("╔════")) << session.Screen();
    session.Signal(signal);
    EXPECT_EQ(session.WaitForExit(), 128 + signal);
    std::string stty = session.TerminalSettingsAfterExit();
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
  }
}

}  // namespace
}  // namespace lexomat
