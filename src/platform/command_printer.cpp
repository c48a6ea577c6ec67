#include "platform/command_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/descriptor_io.h"

extern char** environ;

namespace lexomat {
namespace {

// A signal's action for a while, the one before restored afterwards.
class SignalActionForAWhile {
 public:
  SignalActionForAWhile(int signal, void (*handler)(int)) : signal_(signal) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, &previous_);
  }
  ~SignalActionForAWhile() { sigaction(signal_, &previous_, nullptr); }
  SignalActionForAWhile(const SignalActionForAWhile&) = delete;
  SignalActionForAWhile& operator=(const SignalActionForAWhile&) = delete;

 private:
  int signal_;
  struct sigaction previous_ {};
};

// The shell with the pipe's end as its standard input, /dev/null for its output and
// errors, no other descriptor of the program, the default action for a broken pipe
// and no signal blocked; -1 when it cannot be started.
pid_t StartShell(const std::string& command, int input) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  sigset_t none;
  sigset_t brokenPipe;
  sigemptyset(&none);
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &brokenPipe);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t child = -1;
  const int failed = posix_spawn(&child, "/bin/sh", &actions, &attributes,
                                 const_cast<char* const*>(arguments), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

bool EndedWell(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool RunWithInput(const std::string& command, const std::string& input) {
  // A program started with children ignored would find no status to wait for.
  const SignalActionForAWhile childrenWaitedFor(SIGCHLD, SIG_DFL);
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  const pid_t child = StartShell(command, pipeEnds[0]);
  close(pipeEnds[0]);
  if (child < 0) {
    close(pipeEnds[1]);
    return false;
  }
  {
    // What the command leaves unread does not matter, and a broken pipe does not end
    // the program: how the command ends decides.
    const SignalActionForAWhile brokenPipeIgnored(SIGPIPE, SIG_IGN);
    WriteAll(pipeEnds[1], input);
    close(pipeEnds[1]);
  }
  return EndedWell(child);
}

bool CommandPrinter::Write(uint8_t byte) {
  printout_.push_back(static_cast<char>(byte));
  return true;
}

PrintoutOutcome CommandPrinter::EndPrintout() {
  PrintoutOutcome outcome = PrintoutOutcome::kPrinted;
  if (!printout_.empty() && !RunWithInput(command_, printout_)) outcome = Spool();
  printout_.clear();
  return outcome;
}

PrintoutOutcome CommandPrinter::Spool() {
  bool taken = true;
  for (char c : printout_) {
    taken = fallback_.Write(static_cast<uint8_t>(c));
    if (!taken) break;
  }
  fallback_.EndPrintout();
  return taken ? PrintoutOutcome::kSpooledInstead : PrintoutOutcome::kLost;
}

}  // namespace lexomat
