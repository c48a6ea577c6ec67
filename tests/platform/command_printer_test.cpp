#include "platform/command_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <sstream>
#include <string>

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

TEST(CommandPrinter, EachPrintoutReachesTheCommandAsOneJobByteForByte) {
  TempFolder folder;
  TestPrinter spool;
  // Each job ends with a mark, so the file shows where one printout ended.
  CommandPrinter printer("{ cat; echo '|'; } >> " + Quoted(folder.File("jobs")), spool);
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
    CommandPrinter printer(command, spool);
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
  CommandPrinter printer("exit 1", spool);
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
  CommandPrinter printer("true", spool);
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
  CommandPrinter printer("cat > /dev/null", spool);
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
  ASSERT_TRUE(RunWithInput("cd " + Quoted(folder.Path()) +
                               " && cat > input && echo $$ > pid && "
                               "cut -d' ' -f6 /proc/$$/stat > session && "
                               "find /proc/$$/fd/ -mindepth 1 -fprintf descriptors '%f %l\\n'; "
                               "exit 0",
                           "x"));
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

}  // namespace
}  // namespace lexomat
