// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/command_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>

#include "host/descriptor_io.h"
#include "host/signal_action.h"

namespace lexomat {
namespace {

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

// The process group of the command at work, 0 when none is; read by signal handlers.
volatile sig_atomic_t gRunningGroup = 0;

// The printout goes through the pipe in pieces as the command takes it, so the wait
// for it never blocks; the pipe is made large where the system allows.
constexpr int kPipeSize = 1 << 20;
constexpr int kKeyWaitMs = 20;

// The command's end, seen without taking its status yet: until the status is taken, its
// process group cannot vanish, so ending the group cannot hit another one.
bool HasEnded(pid_t child, bool& succeeded) {
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    if (errno == EINTR) return false;
    succeeded = false;  // nothing left to wait for
    return true;
  }
  if (info.si_pid != child) return false;
  succeeded = info.si_code == CLD_EXITED && info.si_status == 0;
  return true;
}

constexpr int kGroupEndTries = 200;
constexpr long kGroupEndPauseNs = 5'000'000;

// A kill only asks: a process of the group dies when it next runs. The shell is our
// child and is waited for; what it started is not, so the group is watched until it is
// gone (a second at most), and nothing of the job is seen running after it was ended.
void EndGroupAndReap(pid_t child) {
  kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  for (int tries = 0; tries < kGroupEndTries && kill(-child, 0) == 0; ++tries) {
    const timespec pause{0, kGroupEndPauseNs};
    nanosleep(&pause, nullptr);
  }
  gRunningGroup = 0;
}

// Bytes of the printout the command has taken: those sent less those still in the pipe.
size_t Taken(int writeEnd, size_t sent) {
  int unread = 0;
  if (writeEnd < 0 || ioctl(writeEnd, FIONREAD, &unread) != 0) return sent;
  return sent - std::min(sent, static_cast<size_t>(unread));
}

// Writes what the pipe takes now; closes the pipe when the command reads no more.
void SendWhatFits(int& writeEnd, const std::string& input, size_t& sent) {
  while (writeEnd >= 0 && sent < input.size()) {
    const ssize_t wrote = write(writeEnd, input.data() + sent, input.size() - sent);
    if (wrote > 0) {
      sent += static_cast<size_t>(wrote);
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      if (wrote < 0 && errno == EAGAIN) break;
      close(writeEnd);  // the command reads no more
      writeEnd = -1;
    }
  }
}

// Notes how much of what was sent the command has taken: when it took more, its
// silence begins anew. Once it took everything, the end of its input tells the command
// that the job is complete.
void NoteTaken(int& writeEnd, size_t sent, size_t total, size_t& taken,
               std::chrono::steady_clock::time_point& lastTaken) {
  const size_t nowTaken = Taken(writeEnd, sent);
  if (nowTaken > taken) lastTaken = std::chrono::steady_clock::now();
  taken = nowTaken;
  if (writeEnd >= 0 && taken == total) {
    close(writeEnd);
    writeEnd = -1;
  }
}

}  // namespace

void EndStartedCommands() {
  const pid_t group = gRunningGroup;
  if (group > 0) kill(-group, SIGKILL);
}

JobEnd RunWithInput(const std::string& command, const std::string& input, Keyboard& keyboard,
                    int silenceSeconds) {
  // A program started with children ignored would find no status to wait for; what
  // the command leaves unread does not matter, and a broken pipe does not end the
  // program: how the command ends decides.
  const SignalActionForAWhile childrenWaitedFor(SIGCHLD, SIG_DFL);
  const SignalActionForAWhile brokenPipeIgnored(SIGPIPE, SIG_IGN);
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return JobEnd::kFailed;
  fcntl(pipeEnds[1], F_SETPIPE_SZ, kPipeSize);  // a smaller pipe works too, in more pieces
  const pid_t child = StartShell(command, pipeEnds[0]);
  close(pipeEnds[0]);
  if (child < 0) {
    close(pipeEnds[1]);
    return JobEnd::kFailed;
  }
  gRunningGroup = child;
  int writeEnd = pipeEnds[1];
  fcntl(writeEnd, F_SETFL, O_NONBLOCK);
  using Clock = std::chrono::steady_clock;
  const auto silence = std::chrono::seconds(silenceSeconds);
  auto lastTaken = Clock::now();
  size_t sent = 0;
  size_t taken = 0;
  JobEnd end = JobEnd::kFailed;
  for (;;) {
    SendWhatFits(writeEnd, input, sent);
    NoteTaken(writeEnd, sent, input.size(), taken, lastTaken);
    bool succeeded = false;
    if (HasEnded(child, succeeded)) {
      end = succeeded ? JobEnd::kSucceeded : JobEnd::kFailed;
      break;
    }
    if (keyboard.AwaitKey(writeEnd >= 0 && sent < input.size() ? 0 : kKeyWaitMs)) {
      if (ReadKeyStroke(keyboard).Is(KeyCode::Esc)) {
        end = JobEnd::kCancelled;
        break;
      }
      continue;  // no other key means anything to a printer at work
    }
    if (writeEnd >= 0 && sent < input.size()) {
      pollfd room{writeEnd, POLLOUT, 0};
      poll(&room, 1, kKeyWaitMs);
    }
    if (Clock::now() - lastTaken >= silence) {
      end = JobEnd::kSilent;
      break;
    }
  }
  if (writeEnd >= 0) close(writeEnd);
  // Whatever the command left behind in its group ends with it.
  EndGroupAndReap(child);
  return end;
}

bool CommandPrinter::Write(uint8_t byte) {
  printout_.push_back(static_cast<char>(byte));
  return true;
}

PrintoutOutcome CommandPrinter::EndPrintout() {
  if (printout_.empty()) return PrintoutOutcome::kPrinted;
  const JobEnd end = RunWithInput(command_, printout_, keyboard_, silenceSeconds_);
  PrintoutOutcome outcome = PrintoutOutcome::kPrinted;
  if (end != JobEnd::kSucceeded) {
    const bool spooled = Spool();
    switch (end) {
      case JobEnd::kCancelled:
        outcome = spooled ? PrintoutOutcome::kCancelled : PrintoutOutcome::kCancelledAndLost;
        break;
      case JobEnd::kSilent:
        outcome = spooled ? PrintoutOutcome::kSilent : PrintoutOutcome::kSilentAndLost;
        break;
      default:
        outcome = spooled ? PrintoutOutcome::kSpooledInstead : PrintoutOutcome::kLost;
        break;
    }
  }
  printout_.clear();
  return outcome;
}

bool CommandPrinter::Spool() {
  bool taken = true;
  for (char c : printout_) {
    taken = fallback_.Write(static_cast<uint8_t>(c));
    if (!taken) break;
  }
  fallback_.EndPrintout();
  return taken;
}

}  // namespace lexomat
