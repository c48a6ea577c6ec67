#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "platform/timer.h"

namespace lexomat {

// Puts the process into a UTF-8 locale: the user's own, else C.UTF-8. False when
// neither exists.
bool UseUtf8Locale();

// The real terminal through ncursesw: shows the PC's screen memory at its top left
// and hands over the bytes the user types. Only one exists per process; it restores
// the terminal when it goes, and on SIGTERM, SIGHUP, SIGINT and a crash.
class Terminal {
 public:
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // True when the terminal shows no colours: the PC then has a monochrome adapter.
  bool Monochrome() const { return colourMode_ == ColourMode::None; }
  void Show(const TextScreen& screen) { screen_ = &screen; }
  // The byte its Backspace key sends.
  uint8_t BackspaceByte() const { return backspace_; }

  // Draws the cells that changed since the last time, and the cursor.
  void Present();
  // The next byte typed, waiting at most timeoutMs (-1: without limit); -1 when none came.
  int ReadByte(int timeoutMs);

 private:
  enum class ColourMode { None, Eight, Sixteen };
  bool LargeEnough() const;
  void ShowSizeNotice();
  void DrawCell(int column, int row, const Cell& cell);

  const TextScreen* screen_ = nullptr;
  ColourMode colourMode_ = ColourMode::None;
  uint8_t backspace_ = 127;
  Cell shown_[TextScreen::kRows][TextScreen::kColumns];
  bool shownValid_ = false;
  bool noticeShown_ = false;
  int cursorVisibility_ = -1;
};

// The keyboard read from the terminal.
class TerminalKeyboard : public Keyboard {
 public:
  explicit TerminalKeyboard(Terminal& terminal)
      : terminal_(terminal), decoder_(terminal.BackspaceByte()) {}
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  void IdleWait() override;

 private:
  // Takes what the terminal sends within timeoutMs into the buffer.
  void Pump(int timeoutMs);

  Terminal& terminal_;
  KeyDecoder decoder_;
  std::deque<uint8_t> buffer_;
};

// The host's clock; a delay first brings the screen up to date.
class SystemTimer : public Timer {
 public:
  explicit SystemTimer(Terminal* terminal) : terminal_(terminal) {}
  void Delay(int milliseconds) override;
  ClockTime Time() override;
  CalendarDate Date() override;

 private:
  Terminal* terminal_;
};

// Milliseconds until the host clock's next full second.
int MillisecondsToNextSecond();

}  // namespace lexomat
