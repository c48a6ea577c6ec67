// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/test_machine.h"

#include <chrono>
#include <thread>

#include "pc/cp437.h"

namespace lexomat {

namespace {
// Drives a scripted user, a clock and a printer on virtual time. The keyboard moves strokes from
// its script to a buffer that the program reads, and advances the timer when a timed key or an
// idle wait calls for it. A wait that needs a key when script and buffer are empty throws
// ScriptEnded, which ends the scenario.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;
}

void TestTimer::Delay(int milliseconds) {
  // Called before the time passes, so the test sees Elapsed() as it was when the delay began.
  if (whenDelayed_) whenDelayed_(milliseconds);
  if (milliseconds <= 0) return;
  elapsed_ += milliseconds;
  delayed_ += milliseconds;
}

ClockTime TestTimer::Time() {
  // Wraps at midnight. A sum of 3723450 ms reads 1:02:03 and 45 hundredths.
  int64_t ms = (clockStart_ + elapsed_) % kDayMs;
  return ClockTime{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                   static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100)};
}

void TestTimer::SetClock(int hour, int minute, int second) {
  // Taking off the elapsed time makes Time() give this clock at once: at 5000 ms, setting 0:00:02
  // stores -3000, and the sum is 2000 again.
  clockStart_ = ((hour * 60LL + minute) * 60 + second) * 1000 - elapsed_;
}

void TestKeyboard::Type(std::string_view keys) {
  for (char c : keys) script_.push_back(Stroke{std::string(1, c), -1, {}});
}

// Converted first because Type makes a key of each byte, and an umlaut has two bytes in UTF-8.
void TestKeyboard::TypeText(std::string_view utf8) { Type(Cp437(utf8)); }

void TestKeyboard::Press(uint8_t scanCode) {
  // Both bytes form one stroke, so they reach the buffer together; ReadKey gives the zero first,
  // then the scan code.
  script_.push_back(Stroke{std::string{'\0', static_cast<char>(scanCode)}, -1, {}});
}

void TestKeyboard::TypeAt(int64_t elapsedMilliseconds, uint8_t key) {
  script_.push_back(Stroke{std::string(1, static_cast<char>(key)), elapsedMilliseconds, {}});
}

void TestKeyboard::TypeAhead(std::string_view keys) {
  for (char c : keys) buffer_.push_back(static_cast<uint8_t>(c));
}

void TestKeyboard::Then(std::function<void()> action) {
  script_.push_back(Stroke{std::string(), -1, std::move(action)});
}

void TestKeyboard::DeliverDue() {
  // Looks at the front alone: a due key behind an untimed one waits its turn, which keeps the
  // script's order.
  while (!script_.empty() && script_.front().at >= 0 && script_.front().at <= timer_.Elapsed())
    DeliverNext();
}

void TestKeyboard::DeliverNext() {
  Stroke s = std::move(script_.front());
  // Removed before the action runs, so the action can add to the script.
  script_.pop_front();
  if (s.at > timer_.Elapsed()) timer_.Advance(s.at - timer_.Elapsed());
  for (char c : s.bytes) buffer_.push_back(static_cast<uint8_t>(c));
  if (!s.action) return;
  s.action();
  // The action typed nothing: the user goes on with the script.
  if (script_.empty()) throw ScriptEnded{};
  DeliverNext();
}

size_t TestKeyboard::DropUnread() {
  const size_t unread = Unreached();
  script_.clear();
  buffer_.clear();
  return unread;
}

bool TestKeyboard::KeyPressed() {
  DeliverDue();
  return !buffer_.empty();
}

uint8_t TestKeyboard::ReadKey() {
  DeliverDue();
  if (buffer_.empty()) {
    if (script_.empty()) throw ScriptEnded{};
    DeliverNext();
  }
  uint8_t key = buffer_.front();
  buffer_.pop_front();
  ++keysRead_;
  return key;
}

void TestKeyboard::IdleWait() {
  DeliverDue();
  if (!buffer_.empty()) return;
  if (script_.empty()) throw ScriptEnded{};
  const Stroke& next = script_.front();
  if (next.at < 0) {
    DeliverNext();
    return;
  }
  // Sleep until the clock's next second, or until the key arrives.
  int64_t nextSecond = (timer_.Elapsed() / 1000 + 1) * 1000;
  // At 2300 ms the next second is 3000: a key due at 2800 arrives with the clock at 2800, while
  // one due at 5000 leaves the clock at 3000 and the buffer empty.
  if (next.at <= nextSecond) {
    DeliverNext();
  } else {
    timer_.Advance(nextSecond - timer_.Elapsed());
  }
}

bool TestKeyboard::AwaitKey(int milliseconds) {
  DeliverDue();
  if (!buffer_.empty()) return true;
  if (!script_.empty() && script_.front().at < 0) {
    DeliverNext();
    return !buffer_.empty();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  timer_.Advance(milliseconds);
  // Finds a timed key that fell due within the limit. An empty script just returns false here and
  // does not throw.
  DeliverDue();
  return !buffer_.empty();
}

bool TestPrinter::Write(uint8_t byte) {
  // With failAfter 3, three bytes are taken and the fourth fails without being recorded.
  if (failAfter >= 0 && static_cast<int64_t>(bytes.size()) >= failAfter) return false;
  bytes += static_cast<char>(byte);
  return true;
}

}  // namespace lexomat
