// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/code_page.h"

namespace lexomat {

// Turns the bytes a terminal sends into the PC's key codes: characters as their byte
// in the PC's code page (typed UTF-8 that the code page lacks is dropped), extended
// keys as a
// zero followed by the scan code. Understands the xterm, VT220, rxvt and Linux console
// sequences and their Ctrl variants, whatever the terminal's description says.
//
// Alt+key arrives as Esc followed at once by the key (or, from a terminal in eight-bit
// meta mode, as the key's byte with the eighth bit set where that is no UTF-8): it
// becomes the PC's Alt code, an extended key, never Esc and a character. Esc Esc is
// Alt+Esc, which is no key of the PC. Only an Esc that nothing follows in time is the
// Esc key.
//
// Strings the terminal sends on its own (OSC, DCS, APC, PM and SOS: colour reports,
// answers to queries) are read to their terminator and dropped. A letter followed in
// the same burst by a combining mark becomes the code page's letter that both make.
class KeyDecoder {
 public:
  // backspaceByte: the byte the terminal sends for its Backspace key (127 or 8); it
  // becomes Backspace (8), the other one Ctrl+Backspace (127). consoleShiftKeys: the
  // terminal is the Linux console, whose Shift+F1 to Shift+F10 send the sequences of
  // F11 to F20 (ESC [ 23 ~ to ESC [ 34 ~); they become Shift with the function key.
  // codePage: the PC's, which gives each typed character its byte.
  explicit KeyDecoder(uint8_t backspaceByte = 127, bool consoleShiftKeys = false,
                      const CodePage& codePage = CodePage::Pc437())
      : backspace_(backspaceByte), consoleShiftKeys_(consoleShiftKeys), codePage_(&codePage) {}

  // Feeds one byte; the codes of every key completed by it are appended to out. A
  // combining mark may change the last code in out, when it is the letter just typed.
  void Feed(uint8_t byte, std::vector<uint8_t>& out);
  // No further byte came in time: a lone Esc is the Esc key, Esc with [ or O alone or
  // with a string's introducer alone is Alt with that key, and an unfinished sequence
  // or string is no key at all.
  void Timeout(std::vector<uint8_t>& out);
  // True while the bytes so far may begin a longer sequence.
  bool Pending() const { return state_ != State::Idle; }

  // The longest control sequence kept; the rest of a longer one is skipped to its end.
  static constexpr size_t kLongestSequence = 32;

 private:
  enum class State { Idle, Escape, Sequence, Overlong, Utf8, String };

  void FeedIdle(uint8_t byte, std::vector<uint8_t>& out);
  void FeedEscape(uint8_t byte, std::vector<uint8_t>& out);
  void FeedSequence(uint8_t byte, std::vector<uint8_t>& out);
  void FeedUtf8(uint8_t byte, std::vector<uint8_t>& out);
  void FeedString(uint8_t byte, std::vector<uint8_t>& out);
  void Character(char32_t character, std::vector<uint8_t>& out);
  void StartEscape();
  void StartUtf8(uint8_t lead, bool alt, std::vector<uint8_t>& out);
  void FinishSequence(std::vector<uint8_t>& out);
  bool SequenceEndsWith(uint8_t byte) const;

  uint8_t backspace_;
  bool consoleShiftKeys_;
  const CodePage* codePage_;
  State state_ = State::Idle;
  std::string sequence_;    // a control sequence being collected, from its Esc on
  bool altEscape_ = false;  // another Esc came before the Esc of sequence_
  // A string being skipped: its introducer, how many bytes it held, and whether its
  // last byte was an Esc (which the backslash of its terminator follows).
  char stringKind_ = 0;
  size_t stringLength_ = 0;
  bool stringEscape_ = false;
  // The character typed last, while nothing else came after it: a combining mark
  // composes with it. composeBase_ holds it while the mark's bytes are collected.
  char32_t lastCharacter_ = 0;
  char32_t composeBase_ = 0;
  // A UTF-8 character being collected: its lead byte, value so far, bytes still needed,
  // and whether Esc came before it (Alt with the character).
  uint8_t utf8Lead_ = 0;
  char32_t utf8Value_ = 0;
  int utf8Needed_ = 0;
  bool utf8Alt_ = false;
};

// Convenience for tests and tools: all codes for a string of bytes, ending with a timeout.
std::vector<uint8_t> DecodeKeys(const std::string& bytes, uint8_t backspaceByte = 127,
                                bool consoleShiftKeys = false,
                                const CodePage& codePage = CodePage::Pc437());

// How long (in milliseconds) the keyboard waits for the rest of a sequence after an
// Esc, as curses programs do: the ESCDELAY setting where it is a whole number from 0
// to kLongestEscapeDelay (a larger one counts as that), else kDefaultEscapeDelay.
constexpr int kDefaultEscapeDelay = 25;
constexpr int kLongestEscapeDelay = 10000;
int EscapeDelay(const char* setting);

}  // namespace lexomat
