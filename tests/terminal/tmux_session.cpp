// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace lexomat::testing {
namespace {

// Runs a program in a tmux server of its own and lets a test type into it and watch it. Each
// action is a separate tmux command run through a shell, so text passing through is quoted first.
// The pane's shell and tmux leave the exit code, the line settings and the recorded output as
// files in the program's folder, and the waiting methods poll these or the screen until a
// deadline.
std::string Quote(const std::string& s) {
  std::string out = "'";
  // A quote inside closes the string, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// A file that does not exist yet reads as empty, which the polling methods take as "not ready".
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr auto kPatience = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(40);

}  // namespace

TmuxSession::TmuxSession(const std::string& program, const std::string& folder,
                         const std::string& prefix, Start start, const std::string& arguments)
    : folder_(folder) {
  // The process id keeps test programs running side by side apart, the counter the sessions within
  // one of them.
  static int counter = 0;
  socket_ = "lexomat-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  const std::string command = "cd " + Quote(folder) + " && " + prefix + Quote(program) + arguments;
  // The settings are written before the exit code, so once WaitForExit has the code they are
  // complete. The sleep keeps the pane open for its last screen to be read.
  std::string inner =
      command + "; code=$?; stty -a > .stty-after; echo $code > .exit-code; sleep 600";
  // The prompt is fixed because the constructor waits for its "$" before typing the command.
  if (start == Start::kFromAShell) inner = "PS1='$ ' exec bash --norc --noprofile -i";
  // The escaped semicolon reaches tmux as its own command separator. With the status line off, all
  // 25 rows belong to the pane.
  Tmux("new-session -d -x 80 -y 25 -s lexomat " + Quote(inner) + " \\; set-option -g status off");
  shellPid_ = std::atoi(Tmux("display-message -p -t lexomat '#{pane_pid}'").c_str());
  if (start == Start::kFromAShell && WaitFor("$")) {
    Text(command);
    Keys("Enter");
  }
}

// The negative id signals the shell's whole process group. Ids of 1 and below are left out:
// kill(-1) would reach every process the user may signal, and 0 the test's own group.
TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  // A shell that ignores hang-ups outlives its terminal; it and what it started go too.
  if (shellPid_ > 1) kill(-shellPid_, SIGKILL);
}

std::string TmuxSession::Tmux(const std::string& arguments) const {
  // CI has no terminal and a bare environment: everything tmux needs is set here.
  return RunCommand(
      "env -i PATH=/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 TERM=xterm-256color "
      "tmux -L " +
      socket_ + " -f /dev/null -u " + arguments + " 2>&1");
}

// The keys go unquoted, so the shell splits "Left Left s" into three.
void TmuxSession::Keys(const std::string& keys) { Tmux("send-keys -t lexomat " + keys); }

void TmuxSession::Text(const std::string& literal) {
  // With -l a word such as "Enter" is typed as letters, not pressed as a key.
  Tmux("send-keys -t lexomat -l " + Quote(literal));
}

void TmuxSession::Bytes(const std::string& bytes) {
  std::string hex;
  // Unsigned, since a negative char would print as more than two hex digits; "\x1b[" becomes " 1b
  // 5b".
  for (unsigned char c : bytes) {
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02x", c);
    hex += byte;
  }
  Tmux("send-keys -t lexomat -H" + hex);
}

void TmuxSession::Signal(int signal) {
  std::string shell = Tmux("list-panes -t lexomat -F '#{pane_pid}'");
  while (!shell.empty() && (shell.back() == '\n' || shell.back() == '\r')) shell.pop_back();
  // Only the children of the pane's shell get the signal; the shell itself lives on to record the
  // exit code.
  RunCommand("pkill -" + std::to_string(signal) + " -P " + shell);
}

std::string TmuxSession::Screen() const { return Tmux("capture-pane -t lexomat -p"); }

std::string TmuxSession::ScreenWithColours() const { return Tmux("capture-pane -t lexomat -p -e"); }

std::string TmuxSession::PaneTty() const {
  std::string tty = Tmux("display-message -p -t lexomat '#{pane_tty}'");
  while (!tty.empty() && (tty.back() == '\n' || tty.back() == '\r')) tty.pop_back();
  return tty;
}

void TmuxSession::RecordOutput() {
  // Quoted twice: the path for the shell that runs cat, the whole command for the shell that runs
  // tmux.
  Tmux("pipe-pane -t lexomat -o " + Quote("cat >> " + Quote(folder_ + "/.output")));
}

std::string TmuxSession::RecordedOutput() const { return ReadFile(folder_ + "/.output"); }

std::string TmuxSession::RecordedOutputWith(const std::string& text) const {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  std::string output = RecordedOutput();
  while (output.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPoll);
    output = RecordedOutput();
  }
  return output;
}

void TmuxSession::Resize(int columns, int rows) {
  // tmux hands a pane at most one change of size in a quarter of a second and may
  // drop a change back to the size it had before; the last change must be over.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Tmux("resize-window -t lexomat -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void TmuxSession::CloseTerminal() { Tmux("kill-server"); }

bool TmuxSession::WaitFor(const std::string& text) const {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

TmuxSession::Cursor TmuxSession::CursorNow() const {
  std::istringstream state(
      Tmux("display-message -p -t lexomat '#{cursor_flag} #{cursor_x} #{cursor_y}'"));
  int flag = 0, x = -1, y = -1;
  // tmux counts cells from 0, callers from 1. If nothing can be parsed, the cursor comes out
  // hidden at 0, 0, which matches no cell.
  state >> flag >> x >> y;
  return Cursor{flag == 1, x + 1, y + 1};
}

bool TmuxSession::WaitForCursorAt(int column, int row) const {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    Cursor c = CursorNow();
    if (c.visible && c.column == column && c.row == row) return true;
    std::this_thread::sleep_for(kPoll);
  }
  return false;
}

bool TmuxSession::PassTitle(const std::string& lastTitleRow) {
  if (!WaitFor(lastTitleRow)) return false;
  for (int attempt = 0; attempt < 20; ++attempt) {
    Keys("Space");
    // Ten looks 40 ms apart follow each key, and no further Space is sent once the menu is seen.
    for (int i = 0; i < 10; ++i) {
      if (Screen().find("H a u p t - M e n u") != std::string::npos) return true;
      std::this_thread::sleep_for(kPoll);
    }
  }
  return false;
}

int TmuxSession::WaitForExit() const {
  auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string code = ReadFile(folder_ + "/.exit-code");
    // The newline shows that the number is complete; the file can be seen while still empty, as
    // the shell creates it before echo writes.
    if (!code.empty() && code.back() == '\n') return std::stoi(code);
    std::this_thread::sleep_for(kPoll);
  }
  return -1;
}

std::string TmuxSession::TerminalSettingsAfterExit() const {
  return ReadFile(folder_ + "/.stty-after");
}

}  // namespace lexomat::testing
