// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/command_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TempFolder;

std::string EveryByte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

void Send(PrinterPort& printer, const std::string& bytes) {
  for (char c : bytes) ASSERT_TRUE(printer.Write(static_cast<uint8_t>(c)));
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A process that still runs (a zombie has ended).
bool RunningNow(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && line.substr(nameEnd + 2, 1) != "Z";
}

// A process that still runs a second on (a killed one takes a moment to end).
bool Running(const std::string& pid) {
  for (int i = 0; i < 100 && RunningNow(pid); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return RunningNow(pid);
}

// Waits (up to ten seconds) until the command has written the file.
std::string AwaitFile(TempFolder& folder, const std::string& name) {
  for (int i = 0; i < 1000 && folder.Read(name).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return folder.Read(name);
}

TEST(CommandPrinter, EachPrintoutReachesTheCommandAsOneJobByteForByte) {
  TempFolder folder;
  TestPrinter spool;
  // Each job ends with a mark, so the file shows where one printout ended.
  TestTimer timer;
  TestKeyboard keyboard(timer);
  CommandPrinter printer("{ cat; echo '|'; } >> " + Quoted(folder.File("jobs")), spool, keyboard);
  const std::string first = " \b" + EveryByte() + "\f\r\n";
  Send(printer, first);
  EXPECT_EQ(folder.Read("jobs"), "") << "nothing goes before the printout ends";
  EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kPrinted);
  EXPECT_EQ(folder.Read("jobs"), first + "|\n");

  // More than a pipe holds at once.
  const std::string second(1 << 20, 'x');
  Send(printer, second);
  EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kPrinted);
  EXPECT_EQ(folder.Read("jobs"), first + "|\n" + second + "|\n");
  EXPECT_EQ(spool.bytes, "");
  EXPECT_EQ(spool.printoutsEnded, 0);
}

// A command that cannot be started, fails, or is killed leaves the printout to the
// spool file, whether or not it read it first.
TEST(CommandPrinter, AFailingCommandLeavesThePrintoutToTheSpoolFile) {
  for (const char* command : {"exit 3", "cat > /dev/null; exit 1", "kein-solcher-druckbefehl",
                              "cat > /kein/ordner/datei", "kill -9 $$"}) {
    SCOPED_TRACE(command);
    TestPrinter spool;
    TestTimer timer;
    TestKeyboard keyboard(timer);
    CommandPrinter printer(command, spool, keyboard);
    const std::string printout = " \bamare  -  lieben\r\n\f\r\n";
    Send(printer, printout);
    EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kSpooledInstead);
    EXPECT_EQ(spool.bytes, printout);
    EXPECT_EQ(spool.printoutsEnded, 1);
  }
}

TEST(CommandPrinter, ASpoolFileThatRefusesTooLosesThePrintout) {
  TestPrinter spool;
  spool.failAfter = 5;
  TestTimer timer;
  TestKeyboard keyboard(timer);
  CommandPrinter printer("exit 1", spool, keyboard);
  Send(printer, " \bamare  -  lieben\r\n\f\r\n");
  EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kLost);
  EXPECT_EQ(spool.printoutsEnded, 1);
}

// A command that reads nothing and succeeds ends the printout well; the broken pipe
// ends neither the program nor its handling of the signal.
TEST(CommandPrinter, ACommandThatStopsReadingDecidesByItsExitStatus) {
  struct sigaction before {};
  sigaction(SIGPIPE, nullptr, &before);
  TestPrinter spool;
  TestTimer timer;
  TestKeyboard keyboard(timer);
  CommandPrinter printer("true", spool, keyboard);
  Send(printer, std::string(1 << 20, 'x'));
  EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kPrinted);
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(spool.printoutsEnded, 0);
}

// Where the program was started with children ignored, a command that succeeds is still
// seen to succeed, and the printout is not spooled a second time.
TEST(CommandPrinter, AProgramStartedWithChildrenIgnoredStillSeesHowTheCommandEnds) {
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignore, &before);
  TestPrinter spool;
  TestTimer timer;
  TestKeyboard keyboard(timer);
  CommandPrinter printer("cat > /dev/null", spool, keyboard);
  Send(printer, "x");
  const PrintoutOutcome outcome = printer.EndPrintout();
  struct sigaction after {};
  sigaction(SIGCHLD, &before, &after);
  EXPECT_EQ(outcome, PrintoutOutcome::kPrinted);
  EXPECT_EQ(spool.printoutsEnded, 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN) << "the action is restored";
}

// The command runs in a session of its own, its output and errors discarded, with only
// its three standard descriptors: it cannot reach the program's terminal or files.
TEST(CommandPrinter, TheCommandRunsApartFromTheProgram) {
  TempFolder folder;
  // A descriptor the program holds open across programs, as a terminal's may be.
  const int held = open("/dev/null", O_RDONLY);
  ASSERT_GE(held, 0);
  // find opens its output itself, so the shell's descriptors stay as they came.
  TestTimer timer;
  TestKeyboard keyboard(timer);
  ASSERT_EQ(RunWithInput("cd " + Quoted(folder.Path()) +
                             " && cat > input && echo $$ > pid && "
                             "cut -d' ' -f6 /proc/$$/stat > session && "
                             "find /proc/$$/fd/ -mindepth 1 -fprintf descriptors '%f %l\\n'; "
                             "exit 0",
                         "x", keyboard),
            JobEnd::kSucceeded);
  close(held);
  EXPECT_EQ(folder.Read("input"), "x");
  EXPECT_EQ(folder.Read("session"), folder.Read("pid"));
  std::map<std::string, std::string> descriptors;
  std::istringstream lines(folder.Read("descriptors"));
  for (std::string fd, target; lines >> fd >> target;) descriptors[fd] = target;
  ASSERT_EQ(descriptors.size(), 3u) << folder.Read("descriptors");
  EXPECT_EQ(descriptors["0"].rfind("pipe:", 0), 0u);
  EXPECT_EQ(descriptors["1"], "/dev/null");
  EXPECT_EQ(descriptors["2"], "/dev/null");
}

// A command that hangs is ended by Esc at once, with every process it started: the
// shell's own child runs in the background, so only ending the whole group ends it.
// Keys other than Esc mean nothing meanwhile. The printout goes to the spool file.
TEST(CommandPrinter, EscEndsAHangingCommandWithItsWholeGroup) {
  TempFolder folder;
  TestPrinter spool;
  TestTimer timer;
  TestKeyboard keyboard(timer);
  CommandPrinter printer("sleep 100000 & echo $! > " + Quoted(folder.File("pid")) + "; wait", spool,
                         keyboard);
  std::string background;
  keyboard.Then([&] { background = AwaitFile(folder, "pid"); });
  keyboard.Type("x");
  keyboard.Press(Scan::F1);
  keyboard.Type("\x1b");
  const std::string printout = " \bamare  -  lieben\r\n\f\r\n";
  Send(printer, printout);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kCancelled);
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_TRUE(keyboard.ScriptEmpty());
  EXPECT_EQ(keyboard.KeysRead(), 4) << "x and F1 are read and passed over, Esc ends";
  ASSERT_FALSE(background.empty());
  background.pop_back();  // the line end
  EXPECT_FALSE(Running(background)) << "the command's background child " << background;
  EXPECT_EQ(spool.bytes, printout);
  EXPECT_EQ(spool.printoutsEnded, 1);
}

// A command that takes nothing of its printout for the silence is ended as one that
// hangs; a slow one that keeps taking a byte now and then runs as long as it needs,
// longer than the silence, and the keys are answered meanwhile.
TEST(CommandPrinter, ASilenceEndsACommandThatTakesNothingNotASlowOne) {
  constexpr int kSilence = 1;
  {
    TestPrinter spool;
    TestTimer timer;
    TestKeyboard keyboard(timer);
    CommandPrinter printer("sleep 100000", spool, keyboard, kSilence);
    Send(printer, "abc");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kSilent);
    EXPECT_GE(SecondsSince(start), kSilence);
    EXPECT_LT(SecondsSince(start), kSilence + 3.0);
    EXPECT_EQ(spool.bytes, "abc");
  }
  {
    TempFolder folder;
    TestPrinter spool;
    TestTimer timer;
    TestKeyboard keyboard(timer);
    // A byte each 0.6 s, three times, then the rest: 1.8 s of work, none of it silent
    // for a second.
    CommandPrinter printer("for i in 1 2 3; do dd bs=1 count=1 status=none; sleep 0.6; done >> " +
                               Quoted(folder.File("out")) + "; cat >> " +
                               Quoted(folder.File("out")),
                           spool, keyboard, kSilence);
    bool answeredMeanwhile = false;
    keyboard.Then([&] { answeredMeanwhile = folder.Read("out").size() < 6; });
    keyboard.Type("x");
    Send(printer, "abcdef");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kPrinted);
    EXPECT_GT(SecondsSince(start), 1.5);
    EXPECT_EQ(folder.Read("out"), "abcdef");
    EXPECT_TRUE(answeredMeanwhile);
    EXPECT_EQ(spool.bytes, "");
  }
}

// A command that succeeds leaves nothing running either: what it started in the
// background ends with the job.
TEST(CommandPrinter, NothingACommandStartedOutlivesItsJob) {
  TempFolder folder;
  TestPrinter spool;
  TestTimer timer;
  TestKeyboard keyboard(timer);
  CommandPrinter printer("cat > /dev/null; sleep 100000 & echo $! > " + Quoted(folder.File("pid")),
                         spool, keyboard);
  Send(printer, "x");
  EXPECT_EQ(printer.EndPrintout(), PrintoutOutcome::kPrinted);
  std::string background = folder.Read("pid");
  ASSERT_FALSE(background.empty());
  background.pop_back();
  EXPECT_FALSE(Running(background));
}

}  // namespace
}  // namespace lexomat
