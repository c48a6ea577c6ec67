#include "platform/terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>

#include "platform/cp437.h"

namespace lexomat {
namespace {

// What a signal handler needs to give the terminal back. A handler can reach nothing
// else, so these live at file scope; they are written once, before any handler is set.
std::string gRestoreSequence;
struct termios gShellModes;
bool gHaveShellModes = false;

void RestoreTerminalAndDie(int signal) {
  if (!gRestoreSequence.empty()) {
    ssize_t ignored = write(STDOUT_FILENO, gRestoreSequence.data(), gRestoreSequence.size());
    (void)ignored;
  }
  if (gHaveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gShellModes);
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void InstallRestoringHandlers() {
  struct sigaction action {};
  action.sa_handler = RestoreTerminalAndDie;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    sigaction(s, &action, nullptr);
}

std::string Capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The PC numbers its colours blue, green, cyan, red; ANSI red, green, yellow, blue.
short AnsiColour(int pcColour) {
  return static_cast<short>(((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2));
}

const char kSizeNotice[] =
    "Lexomat 2 braucht ein Fenster von mindestens 80 × 25 Zeichen. "
    "Bitte vergrößern Sie das Fenster.";

}  // namespace

bool UseUtf8Locale() {
  auto isUtf8 = [] {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  };
  if (std::setlocale(LC_ALL, "") != nullptr && isUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8"})
    if (std::setlocale(LC_ALL, name) != nullptr && isUtf8()) return true;
  return false;
}

Terminal::Terminal() {
  if (tcgetattr(STDIN_FILENO, &gShellModes) == 0) {
    gHaveShellModes = true;
    cc_t erase = gShellModes.c_cc[VERASE];
    if (erase == 8 || erase == 127) backspace_ = erase;
  }
  initscr();
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (!gHaveShellModes) {
    std::string kbs = Capability("kbs");
    if (kbs.size() == 1 && (kbs[0] == 8 || kbs[0] == 127)) backspace_ = static_cast<uint8_t>(kbs[0]);
  }

  if (has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS >= 129) {
      colourMode_ = ColourMode::Sixteen;
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg)
          init_pair(static_cast<short>(bg * 16 + fg + 1),
                    static_cast<short>(AnsiColour(fg & 7) | (fg & 8)), AnsiColour(bg));
    } else if (COLORS >= 8 && COLOR_PAIRS >= 65) {
      colourMode_ = ColourMode::Eight;
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg)
          init_pair(static_cast<short>(bg * 8 + fg + 1), AnsiColour(fg), AnsiColour(bg));
    }
  }

  // The system's cursor is an underline.
  std::string setShape = Capability("Ss");
  if (!setShape.empty()) putp(tiparm(setShape.c_str(), 4));

  gRestoreSequence = Capability("sgr0") + Capability("cnorm") + Capability("Se") +
                     Capability("rmcup");
  InstallRestoringHandlers();
  curs_set(0);
  cursorVisibility_ = 0;
}

Terminal::~Terminal() {
  std::string resetShape = Capability("Se");
  if (!resetShape.empty()) putp(resetShape.c_str());
  curs_set(1);
  endwin();
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    ::signal(s, SIG_DFL);
}

bool Terminal::LargeEnough() const {
  return LINES >= TextScreen::kRows && COLS >= TextScreen::kColumns;
}

void Terminal::ShowSizeNotice() {
  erase();
  attrset(A_NORMAL);
  mvaddstr(0, 0, kSizeNotice);
  if (cursorVisibility_ != 0) curs_set(cursorVisibility_ = 0);
  refresh();
  shownValid_ = false;
  noticeShown_ = true;
}

void Terminal::DrawCell(int column, int row, const Cell& cell) {
  int fg = cell.attribute & 0x0F;
  int bg = (cell.attribute >> 4) & 0x07;
  attr_t attributes = A_NORMAL;
  short pair = 0;
  switch (colourMode_) {
    case ColourMode::Sixteen:
      pair = static_cast<short>(bg * 16 + fg + 1);
      break;
    case ColourMode::Eight:
      pair = static_cast<short>(bg * 8 + (fg & 7) + 1);
      if (fg & 8) attributes |= A_BOLD;
      break;
    case ColourMode::None:
      // As on a monochrome adapter: light is bright, blue is underlined.
      if (fg & 8) attributes |= A_BOLD;
      if ((fg & 7) == 1) attributes |= A_UNDERLINE;
      if (bg != 0) attributes |= A_REVERSE;
      break;
  }
  wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.character)), 0};
  cchar_t c;
  setcchar(&c, glyph, attributes, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &c);
}

void Terminal::Present() {
  if (screen_ == nullptr) return;
  if (!LargeEnough()) {
    if (!noticeShown_) ShowSizeNotice();
    return;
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
  int visibility = screen_->CursorShown() ? 1 : 0;
  if (visibility != cursorVisibility_) curs_set(cursorVisibility_ = visibility);
  move(screen_->CursorRow() - 1, screen_->CursorColumn() - 1);
  refresh();
}

int Terminal::ReadByte(int timeoutMs) {
  for (;;) {
    timeout(timeoutMs);
    int c = getch();
    if (c == KEY_RESIZE) {
      // The whole screen is drawn afresh at the new size (or the notice shown).
      shownValid_ = false;
      noticeShown_ = false;
      clearok(curscr, TRUE);
      Present();
      if (timeoutMs >= 0) return -1;
      continue;
    }
    if (c == ERR) return -1;
    if (c < 0 || c > 255) continue;
    if (!LargeEnough()) continue;  // nobody can see what the keys would do
    return c;
  }
}

void TerminalKeyboard::Pump(int timeoutMs) {
  int c = terminal_.ReadByte(timeoutMs);
  if (c < 0) return;
  std::vector<uint8_t> codes;
  decoder_.Feed(static_cast<uint8_t>(c), codes);
  while ((c = terminal_.ReadByte(0)) >= 0) decoder_.Feed(static_cast<uint8_t>(c), codes);
  // The rest of an escape sequence follows within a few milliseconds; a lone Esc does not.
  while (decoder_.Pending()) {
    c = terminal_.ReadByte(25);
    if (c < 0) {
      decoder_.Timeout(codes);
      break;
    }
    decoder_.Feed(static_cast<uint8_t>(c), codes);
  }
  buffer_.insert(buffer_.end(), codes.begin(), codes.end());
}

bool TerminalKeyboard::KeyPressed() {
  if (buffer_.empty()) Pump(0);
  return !buffer_.empty();
}

uint8_t TerminalKeyboard::ReadKey() {
  while (buffer_.empty()) {
    terminal_.Present();
    Pump(-1);
  }
  uint8_t key = buffer_.front();
  buffer_.pop_front();
  return key;
}

void TerminalKeyboard::IdleWait() {
  if (!buffer_.empty()) return;
  terminal_.Present();
  Pump(MillisecondsToNextSecond() + 1);
}

int MillisecondsToNextSecond() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int>(1000 - now.tv_nsec / 1000000);
}

void SystemTimer::Delay(int milliseconds) {
  if (terminal_ != nullptr) terminal_->Present();
  if (milliseconds <= 0) return;
  struct timespec request {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  struct timespec remaining {};
  while (nanosleep(&request, &remaining) != 0) request = remaining;
}

ClockTime SystemTimer::Time() {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm local {};
  localtime_r(&now.tv_sec, &local);
  return ClockTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10000000)};
}

CalendarDate SystemTimer::Date() {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace lexomat
