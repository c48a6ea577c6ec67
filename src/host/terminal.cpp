// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/command_printer.h"
#include "host/descriptor_io.h"
#include "pc/cp437.h"
#include "pc/word_wrap.h"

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
constexpr char kResized = 'r', kContinued = 'c';

constexpr int kLostTerminalExitCode = 1;

const char kSizeNotice[] =
    "Lexomat 2 braucht ein Fenster von mindestens 80\u00a0×\u00a025 Zeichen. "
    "Bitte vergrößern Sie das Fenster.";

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

Terminal::Terminal() {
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

  if (has_colors() && start_color() == OK) {
    colourMode_ = ColourModeFor(true, COLORS, COLOR_PAIRS);
    for (int pair = 1; pair <= ColourPairsNeeded(colourMode_); ++pair)
      init_pair(static_cast<short>(pair), PairForeground(pair), COLOR_BLACK);
  }
  CursorShapes(cursorShape_, cursorShapeReset_);
  showCursor_ = Capability("cnorm");
  hideCursor_ = Capability("civis");
  cursorAddress_ = Capability("cup");
  enterSequence_ = Capability("smcup");
  canHideCursor_ = curs_set(0) != ERR;
  cursorVisibility_ = 0;

  gRestoreSequence = Capability("sgr0") + Capability("op") + Capability("cnorm") +
                     cursorShapeReset_ + Capability("rmcup");
  InstallRestoringHandlers();
}

Terminal::~Terminal() {
  if (!opened_) return;
  endwin();
  WriteAll(STDOUT_FILENO, cursorShapeReset_);
  RemoveRestoringHandlers();
  StopWatchingResizesAndStops();
}

bool Terminal::LargeEnough() const {
  return LINES >= TextScreen::kRows && COLS >= TextScreen::kColumns;
}

void Terminal::ShowSizeNotice() {
  erase();
  attrset(A_NORMAL);
  std::vector<std::string> notice = WrapWords(kSizeNotice, COLS);
  for (int row = 0; row < LINES && row < static_cast<int>(notice.size()); ++row)
    mvaddstr(row, 0, notice[static_cast<size_t>(row)].c_str());
  if (canHideCursor_ && cursorVisibility_ != 0) curs_set(cursorVisibility_ = 0);
  refresh();
  shownValid_ = false;
  noticeShown_ = true;
}

void Terminal::DrawCell(int column, int row, const Cell& cell) {
  CellLook look = LookOf(cell.attribute, colourMode_);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.underline) attributes |= A_UNDERLINE;
  if (look.reverse) attributes |= A_REVERSE;
  wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), 0};
  cchar_t c;
  setcchar(&c, glyph, attributes, look.pair, nullptr);
  mvadd_wch(row - 1, column - 1, &c);
}

// The cursor stands where the PC shows it. A terminal that cannot hide it (a VT100)
// gets it parked where it covers no text: below or beside the PC's screen when the
// window is larger, else on the frame's bottom-right corner.
void Terminal::ShowCursor() {
  const int visibility = screen_->CursorShown() ? 1 : 0;
  int row = screen_->CursorRow() - 1;
  int column = screen_->CursorColumn() - 1;
  if (visibility == 0 && !canHideCursor_) {
    row = LINES > TextScreen::kRows ? TextScreen::kRows : TextScreen::kRows - 1;
    column = LINES > TextScreen::kRows ? 0 : std::min(COLS, TextScreen::kColumns + 1) - 1;
  }
  // After a repaint the cursor's visibility and place are sent again as well as its
  // shape: curses sends only what it takes for changed, and another program's output
  // may have shown, hidden or moved the cursor behind its back.
  const bool sendAll = cursorVisibility_ < 0;
  bool shapeNeeded = sendAll && visibility == 1;
  if (canHideCursor_ && visibility != cursorVisibility_) {
    curs_set(visibility);
    shapeNeeded = visibility == 1;
  }
  cursorVisibility_ = visibility;
  move(row, column);
  refresh();
  // After curses has sent all it holds, so the requests reach the terminal now.
  std::string direct;
  if (sendAll) {
    if (canHideCursor_) direct += visibility == 1 ? showCursor_ : hideCursor_;
    direct += tiparm(cursorAddress_.c_str(), row, column);
  }
  if (shapeNeeded) direct += cursorShape_;
  WriteAll(STDOUT_FILENO, direct);
}

void Terminal::Present() {
  if (screen_ == nullptr) return;
  if (!LargeEnough()) {
    if (!noticeShown_) ShowSizeNotice();
    return;
  }
  if (screen_->RepaintRequests() != repaintsDone_) {
    repaintsDone_ = screen_->RepaintRequests();
    shownValid_ = false;
    cursorVisibility_ = -1;  // the cursor's state and shape are sent again too
    clearok(curscr, TRUE);
  }
  if (!shownValid_) erase();
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      Cell cell = screen_->CellAt(column, row);
      Cell& shown = shown_[row - 1][column - 1];
      if (shownValid_ && shown == cell) continue;
      DrawCell(column, row, cell);
      shown = cell;
    }
  }
  shownValid_ = true;
  ShowCursor();
}

void Terminal::Repaint() {
  clearok(curscr, TRUE);
  shownValid_ = false;
  noticeShown_ = false;
  cursorVisibility_ = -1;  // the cursor's state and shape are sent again too
  Present();
}

void Terminal::TakeNewSize() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  // The whole screen is drawn afresh at the new size (or the notice shown).
  Repaint();
}

// Continued after a stop: the terminal gets the program's modes and the alternate
// screen again, curses learns that the terminal's attributes were reset, and every
// cell is drawn at the size the window has now.
void Terminal::TakeTerminalAgain() {
  if (gHaveProgramModes) tcsetattr(STDIN_FILENO, TCSANOW, &gProgramModes);
  WriteAll(STDOUT_FILENO, enterSequence_);
  vidattr(A_NORMAL);
  TakeNewSize();
}

namespace {

// Reads the events the signal handlers wrote; whether the program was continued
// among them (else the window changed its size).
bool ReadEvents() {
  char events[64];
  bool continued = false;
  for (ssize_t got; (got = read(gEventPipe[0], events, sizeof events)) > 0;)
    continued = continued || std::memchr(events, kContinued, static_cast<size_t>(got)) != nullptr;
  return continued;
}

}  // namespace

// Waits for input (and resizes, continues) at most timeoutMs; false when none came in
// time.
bool Terminal::FillInput(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      wait = static_cast<int>(std::max<long long>(0, left.count()));
    }
    struct pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {gEventPipe[0], POLLIN, 0}};
    int ready = poll(watched, gEventPipe[0] >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) Lost();
    if (ready == 0) return false;
    if (watched[1].revents & POLLIN) {
      if (ReadEvents()) {
        TakeTerminalAgain();
      } else {
        TakeNewSize();
      }
    }
    if (watched[0].revents == 0) continue;
    ssize_t got = read(STDIN_FILENO, input_, sizeof input_);
    if (got > 0) {
      inputLength_ = static_cast<int>(got);
      inputNext_ = 0;
      return true;
    }
    // The end of input or a read error: the terminal is gone.
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) Lost();
  }
}

int Terminal::ReadByte(int timeoutMs) {
  for (;;) {
    if (inputNext_ < inputLength_) {
      int c = input_[inputNext_++];
      if (!LargeEnough()) continue;  // nobody can see what the keys would do
      return c;
    }
    if (!FillInput(timeoutMs)) return -1;
  }
}

void Terminal::Lost() {
  EndStartedCommands();
  RestoreTerminalNow();
  std::fputs("lexomat2: die Verbindung zum Terminal ist abgerissen; das Programm endet\n", stderr);
  std::exit(kLostTerminalExitCode);
}

}  // namespace lexomat
