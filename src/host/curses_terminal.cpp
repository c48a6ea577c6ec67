// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/command_printer.h"
#include "host/descriptor_io.h"

namespace lexomat {
namespace {

// What a signal handler needs to give the terminal back. A handler can reach nothing
// else, so these live at file scope; they are written once, before any handler is set.
std::string gRestoreSequence;
struct termios gShellModes;
bool gHaveShellModes = false;
// The modes the program runs the terminal in, taken again when it is continued.
struct termios gProgramModes;
bool gHaveProgramModes = false;
// A resize of the window ('r') and a continue after a stop ('c') are noted by a byte
// in this pipe, which the key wait watches.
int gEventPipe[2] = {-1, -1};
constexpr char kResized = PolledInput::kResized, kContinued = PolledInput::kContinued;

// Gives the terminal back as the user had it; safe inside a signal handler.
void RestoreTerminalNow() {
  WriteAll(STDOUT_FILENO, gRestoreSequence);  // the terminal may be gone: nothing to do then
  if (gHaveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gShellModes);
}

void RestoreTerminalAndDie(int signal) {
  EndStartedCommands();
  RestoreTerminalNow();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void NoteEvent(char event) {
  int saved = errno;
  ssize_t ignored = write(gEventPipe[1], &event, 1);
  (void)ignored;
  errno = saved;
}

void NoteResize(int) { NoteEvent(kResized); }
void NoteContinue(int) { NoteEvent(kContinued); }

void SetHandler(int signal, void (*handler)(int));

// Stopped by the shell's job control or by kill -TSTP: the terminal is given back as
// on leaving, then the process stops as SIGTSTP's default has it. It goes on here when
// it is continued; SIGCONT has then noted that the terminal is to be taken again.
void GiveBackAndStop(int signal) {
  int saved = errno;
  RestoreTerminalNow();
  ::signal(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);
  SetHandler(signal, GiveBackAndStop);
  errno = saved;
}

// Signals that end the program after the terminal is given back. One that the user
// had ignored (nohup) stays ignored.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Sets the handler unless the user had the signal ignored; SA_RESTART keeps the
// terminal's output going when the signal comes in the middle of it.
void WatchSignal(int signal, void (*handler)(int)) {
  struct sigaction old {};
  if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void InstallRestoringHandlers() {
  for (int s : kEndingSignals) {
    struct sigaction old {};
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    SetHandler(s, RestoreTerminalAndDie);
  }
  for (int s : kCrashSignals) SetHandler(s, RestoreTerminalAndDie);
}

void RemoveRestoringHandlers() {
  for (int s : kEndingSignals) {
    struct sigaction old {};
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::signal(s, SIG_DFL);
  }
  for (int s : kCrashSignals) ::signal(s, SIG_DFL);
}

// The window's changes of size, stops and continues reach the key wait through the
// pipe. Set before the terminal is opened, so that curses leaves these signals to us.
void WatchResizesAndStops() {
  if (pipe2(gEventPipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
  WatchSignal(SIGWINCH, NoteResize);
  WatchSignal(SIGCONT, NoteContinue);
  WatchSignal(SIGTSTP, GiveBackAndStop);
}

void StopWatchingResizesAndStops() {
  for (int s : {SIGWINCH, SIGCONT, SIGTSTP}) {
    struct sigaction old {};
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::signal(s, SIG_DFL);
  }
  for (int& end : gEventPipe) {
    if (end >= 0) close(end);
    end = -1;
  }
}

// A capability as the program writes it itself, past curses: without the delays
// ("$<5>") that terminfo asks of old terminals, which only curses' output carries out
// and which would otherwise show as text.
std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  // tigetstr gives (char*)-1 for a name that is no string capability.
  if (value == nullptr || reinterpret_cast<intptr_t>(value) == -1) return {};
  std::string text = value;
  for (size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end + 1 - at);
  }
  return text;
}

// The PC's cursor is an underline. Terminals that describe a cursor style (Ss) take
// DECSCUSR; style 0 gives back whatever shape the user set up for the terminal.
void CursorShapes(std::string& underline, std::string& reset) {
  std::string setShape = Capability("Ss");
  if (setShape.empty()) return;
  underline = tiparm(setShape.c_str(), 4);
  reset = setShape.find(" q") != std::string::npos ? "\x1b[0 q" : Capability("Se");
}

// True when terminfo knows the terminal and it can address the cursor: a screen of
// cells cannot be shown on one that writes only line after line (dumb).
bool AddressesTheCursor() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
  const bool addressable = !Capability("cup").empty();
  del_curterm(cur_term);
  return addressable;
}

}  // namespace

// The window of cells.

int CursesDisplay::Lines() const { return LINES; }
int CursesDisplay::Columns() const { return COLS; }

void CursesDisplay::FollowWindowSize() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
}

// Continued after a stop: the terminal gets the program's modes and the alternate
// screen again, and curses learns that the terminal's attributes were reset.
void CursesDisplay::TakeAgain() {
  if (gHaveProgramModes) tcsetattr(STDIN_FILENO, TCSANOW, &gProgramModes);
  WriteAll(STDOUT_FILENO, enterSequence_);
  vidattr(A_NORMAL);
}

bool CursesDisplay::StartColours() { return has_colors() && start_color() == OK; }
int CursesDisplay::Colours() const { return COLORS; }
int CursesDisplay::ColourPairs() const { return COLOR_PAIRS; }

void CursesDisplay::DefineColourPair(short pair, short foreground) {
  init_pair(pair, foreground, COLOR_BLACK);
}

void CursesDisplay::Erase() { erase(); }

void CursesDisplay::Put(int row, int column, char32_t glyph, const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.underline) attributes |= A_UNDERLINE;
  if (look.reverse) attributes |= A_REVERSE;
  wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
  cchar_t c;
  setcchar(&c, text, attributes, look.pair, nullptr);
  mvadd_wch(row, column, &c);
}

void CursesDisplay::PutText(int row, int column, const std::string& text) {
  attrset(A_NORMAL);
  mvaddstr(row, column, text.c_str());
}

void CursesDisplay::RedrawAllOnRefresh() { clearok(curscr, TRUE); }
bool CursesDisplay::SetCursorVisibility(int visibility) { return curs_set(visibility) != ERR; }
void CursesDisplay::MoveCursor(int row, int column) { move(row, column); }
void CursesDisplay::Refresh() { refresh(); }

std::string CursesDisplay::CursorVisibilityRequest(int visibility) const {
  return visibility == 1 ? showCursor_ : hideCursor_;
}

std::string CursesDisplay::CursorPlaceRequest(int row, int column) const {
  return tiparm(cursorAddress_.c_str(), row, column);
}

std::string CursesDisplay::UnderlineCursorRequest() const { return cursorShape_; }

void CursesDisplay::Send(const std::string& requests) { WriteAll(STDOUT_FILENO, requests); }

// The terminal.

CursesTerminal::CursesTerminal() : input_(STDIN_FILENO, RestoreTerminalNow) {
  if (tcgetattr(STDIN_FILENO, &gShellModes) == 0) {
    gHaveShellModes = true;
    cc_t erase = gShellModes.c_cc[VERASE];
    if (erase == 8 || erase == 127) backspace_ = erase;
  }
  const char* type = std::getenv("TERM");
  linuxConsole_ = type != nullptr && std::strncmp(type, "linux", 5) == 0;
  if (!AddressesTheCursor()) {
    problem_ = std::string("Terminal unbekannt oder ohne Cursorsteuerung (TERM=") +
               (type != nullptr ? type : "") + ")";
    return;
  }
  WatchResizesAndStops();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    problem_ = std::string("Terminal unbekannt oder ohne Cursorsteuerung (TERM=") +
               (type != nullptr ? type : "") + ")";
    StopWatchingResizesAndStops();
    return;
  }
  input_.WatchEvents(gEventPipe[0]);
  opened_ = true;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  gHaveProgramModes = tcgetattr(STDIN_FILENO, &gProgramModes) == 0;
  if (!gHaveShellModes) {
    std::string kbs = Capability("kbs");
    if (kbs.size() == 1 && (kbs[0] == 8 || kbs[0] == 127))
      backspace_ = static_cast<uint8_t>(kbs[0]);
  }

  CursorShapes(display_.cursorShape_, cursorShapeReset_);
  display_.showCursor_ = Capability("cnorm");
  display_.hideCursor_ = Capability("civis");
  display_.cursorAddress_ = Capability("cup");
  display_.enterSequence_ = Capability("smcup");

  gRestoreSequence = Capability("sgr0") + Capability("op") + Capability("cnorm") +
                     cursorShapeReset_ + Capability("rmcup");
  InstallRestoringHandlers();
}

CursesTerminal::~CursesTerminal() {
  if (!opened_) return;
  endwin();
  WriteAll(STDOUT_FILENO, cursorShapeReset_);
  RemoveRestoringHandlers();
  StopWatchingResizesAndStops();
}

}  // namespace lexomat
