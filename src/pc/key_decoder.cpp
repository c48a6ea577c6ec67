// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/key_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "pc/composition.h"
#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/utf8.h"

namespace lexomat {
namespace {

constexpr uint8_t kEsc = 27;

// Modifier numbers of the xterm protocol: 1 + (Shift 1, Alt 2, Ctrl 4).
enum class Mod { None, Shift, Alt, Ctrl };

Mod ModifierOf(int code) {
  if (code < 2) return Mod::None;
  int bits = code - 1;
  if (bits & 4) return Mod::Ctrl;
  if (bits & 2) return Mod::Alt;
  if (bits & 1) return Mod::Shift;
  return Mod::None;
}

// Scan code of function key n (1-10) with a modifier; 0 for F11 and F12 with one.
uint8_t FunctionKey(int n, Mod mod) {
  if (n >= 1 && n <= 10) {
    switch (mod) {
      case Mod::None:
        return static_cast<uint8_t>(Scan::F1 + n - 1);
      case Mod::Shift:
        return static_cast<uint8_t>(84 + n - 1);
      case Mod::Ctrl:
        return static_cast<uint8_t>(Scan::CtrlF1 + n - 1);
      case Mod::Alt:
        return static_cast<uint8_t>(104 + n - 1);
    }
  }
  if (n == 11 || n == 12) {
    static const uint8_t kF11[4] = {133, 135, 137, 139};  // plain, Shift, Ctrl, Alt
    int which = mod == Mod::None ? 0 : mod == Mod::Shift ? 1 : mod == Mod::Ctrl ? 2 : 3;
    return static_cast<uint8_t>(kF11[which] + (n - 11));
  }
  return 0;
}

// Scan code of a cursor-block key named by its letter (A-D arrows, H Home, F End).
uint8_t CursorKey(char letter, Mod mod) {
  bool ctrl = mod == Mod::Ctrl;
  switch (letter) {
    case 'A':
      return ctrl ? 141 : Scan::Up;
    case 'B':
      return ctrl ? 145 : Scan::Down;
    case 'C':
      return ctrl ? Scan::CtrlRight : Scan::Right;
    case 'D':
      return ctrl ? Scan::CtrlLeft : Scan::Left;
    case 'H':
      return ctrl ? 119 : Scan::Home;
    case 'F':
      return ctrl ? 117 : Scan::End;
    default:
      return 0;
  }
}

// Scan code of the editing and function keys sent as ESC [ n ~.
uint8_t TildeKey(int n, Mod mod) {
  bool ctrl = mod == Mod::Ctrl;
  switch (n) {
    case 1:
    case 7:
      return ctrl ? 119 : Scan::Home;
    case 4:
    case 8:
      return ctrl ? 117 : Scan::End;
    case 2:
      return Scan::Insert;
    case 3:
      return ctrl ? 147 : Scan::Del;
    case 5:
      return ctrl ? 132 : Scan::PgUp;
    case 6:
      return ctrl ? 118 : Scan::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10, mod);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11, mod);
    case 23:
    case 24:
      return FunctionKey(n - 12, mod);
    default:
      return 0;
  }
}

// The Linux console's Shift+F1 to Shift+F10 (its F11 to F20): ESC [ n ~ with n from
// 23 to 34, the numbers 27 and 30 left out as in the VT220's numbering.
uint8_t ConsoleShiftKey(int n) {
  static const int kNumbers[10] = {23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 10; ++i)
    if (kNumbers[i] == n) return FunctionKey(i + 1, Mod::Shift);
  return 0;
}

// The bytes that, after an Esc, begin a string rather than a key: OSC, DCS, APC, PM
// and SOS.
bool IntroducesString(uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

constexpr uint8_t kBell = 7, kCancel = 0x18, kSubstitute = 0x1A;

std::vector<int> Parameters(const std::string& body) {
  std::vector<int> params;
  int value = 0;
  bool any = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 100000) value = 100000;
      any = true;
    } else if (c == ';') {
      params.push_back(any ? value : 1);
      value = 0;
      any = false;
    }
  }
  params.push_back(any ? value : 1);
  return params;
}

void Extended(std::vector<uint8_t>& out, uint8_t scan) {
  if (scan == 0) return;  // a key the PC does not have
  out.push_back(0);
  out.push_back(scan);
}

// A key sent with its character code and modifiers (ESC [ code ; mod u, or xterm's
// ESC [ 27 ; mod ; code ~): only what the PC's keyboard can type comes through.
void CodedKey(std::vector<uint8_t>& out, int code, Mod mod, uint8_t backspace) {
  if ((code == 127 || code == 8) && mod == Mod::Ctrl) {
    out.push_back(KeyCode::CtrlBackspace);
  } else if (code == 127 || code == 8) {
    out.push_back(code == backspace ? KeyCode::Backspace : KeyCode::CtrlBackspace);
  } else if (code == 13 || code == 9 || code == 27) {
    out.push_back(static_cast<uint8_t>(code));
  } else if (mod == Mod::Ctrl && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) {
    out.push_back(static_cast<uint8_t>(code & 0x1F));
  } else if (code >= 32 && mod != Mod::Ctrl && mod != Mod::Alt) {
    int c = code < 128 ? code : UnicodeToCp437(static_cast<char32_t>(code));
    if (c >= 32) out.push_back(static_cast<uint8_t>(c));
  }
}

bool IsFinal(char c) { return (c >= 0x40 && c <= 0x7E) || c == '$'; }

// Alt with a control key: Backspace, Enter and Tab have Alt codes on the PC.
uint8_t AltControlScanCode(char32_t c) {
  switch (c) {
    case 8:
    case 127:
      return 14;
    case 10:
    case 13:
      return 28;
    case 9:
      return 165;
    default:
      return 0;
  }
}

uint8_t AltKey(char32_t c) { return c < 32 || c == 127 ? AltControlScanCode(c) : AltScanCode(c); }

// SS3: ESC O P..S function keys, ESC O A..D/H/F cursor keys, an optional modifier
// digit in between; rxvt's ESC O a..d are Ctrl with the arrows.
void Ss3Key(std::vector<uint8_t>& out, char final, const std::string& body) {
  Mod mod = body.empty() ? Mod::None : ModifierOf(std::atoi(body.c_str()));
  if (final >= 'P' && final <= 'S') return Extended(out, FunctionKey(final - 'P' + 1, mod));
  if (final >= 'a' && final <= 'd') return Extended(out, CursorKey(final - 'a' + 'A', Mod::Ctrl));
  if (final == 'M') return out.push_back(KeyCode::Enter);
  return Extended(out, CursorKey(final, mod));
}

}  // namespace

uint8_t AltScanCode(char32_t c) {
  // The PC's keyboard rows, each with the scan code of its first key; a shifted
  // character is Alt with the same key.
  struct Row {
    const char* keys;
    const char* shifted;
    uint8_t firstScan;
  };
  static const Row kRows[] = {
      {"qwertyuiop[]", "QWERTYUIOP{}", 16},
      {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
      {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
      {"1234567890-=", "!@#$%^&*()_+", 120},
  };
  if (c == ' ') return 57;
  // The German keyboard's own keys lie where the PC's US keys [ ; ' - lie.
  switch (c) {
    case U'ü':
    case U'Ü':
      return 26;
    case U'ö':
    case U'Ö':
      return 39;
    case U'ä':
    case U'Ä':
      return 40;
    case U'ß':
      return 130;
    default:
      break;
  }
  if (c >= 128) return 0;
  for (const Row& row : kRows) {
    for (const char* set : {row.keys, row.shifted}) {
      for (int i = 0; set[i] != '\0'; ++i)
        if (static_cast<char32_t>(set[i]) == c) return static_cast<uint8_t>(row.firstScan + i);
    }
  }
  return 0;
}

void KeyDecoder::Feed(uint8_t byte, std::vector<uint8_t>& out) {
  switch (state_) {
    case State::Idle:
      return FeedIdle(byte, out);
    case State::Escape:
      return FeedEscape(byte, out);
    case State::Sequence:
    case State::Overlong:
      return FeedSequence(byte, out);
    case State::Utf8:
      return FeedUtf8(byte, out);
    case State::String:
      return FeedString(byte, out);
  }
}

void KeyDecoder::StartEscape() {
  state_ = State::Escape;
  sequence_ = "\x1b";
  altEscape_ = false;
}

// A typed character: its code page byte, or nothing where the code page lacks it. A
// combining mark right after a letter makes it the letter with the mark, where the
// code page has that.
void KeyDecoder::Character(char32_t character, std::vector<uint8_t>& out) {
  const char32_t base = composeBase_;
  composeBase_ = 0;
  character = CanonicalCharacter(character);
  if (IsCombiningMark(character)) {
    if (base == 0 || out.empty() || out.back() != UnicodeToCp437(base)) return;
    const std::optional<char32_t> letter = ComposedLetter(base, character);
    if (letter) out.back() = static_cast<uint8_t>(UnicodeToCp437(*letter));
    return;
  }
  const int c = UnicodeToCp437(character);
  if (c < 32 || c == 127) return;  // no glyph of the code page's control bytes is typed
  out.push_back(static_cast<uint8_t>(c));
  lastCharacter_ = character;
}

void KeyDecoder::FeedIdle(uint8_t byte, std::vector<uint8_t>& out) {
  composeBase_ = lastCharacter_;
  lastCharacter_ = 0;
  if (byte >= 0x80) return StartUtf8(byte, false, out);
  switch (byte) {
    case 0:
      return;  // Ctrl+Space would pose as an extended key
    case kEsc:
      return StartEscape();
    case 10:
      out.push_back(KeyCode::Enter);
      return;
    case 8:
    case 127:
      out.push_back(byte == backspace_ ? KeyCode::Backspace : KeyCode::CtrlBackspace);
      return;
    default:
      if (byte >= 32) return Character(byte, out);
      out.push_back(byte);
  }
}

// Esc came just before: [ and O begin a control sequence, ] P _ ^ X a string, anything
// else is Alt with its key. A second Esc makes Alt+Esc of the two, unless it begins a
// sequence (Alt with that key: no key of the PC); a third starts afresh.
void KeyDecoder::FeedEscape(uint8_t byte, std::vector<uint8_t>& out) {
  if (byte == kEsc) {
    if (altEscape_) return StartEscape();
    altEscape_ = true;
    return;
  }
  if (byte == '[' || byte == 'O') {
    sequence_ += static_cast<char>(byte);
    state_ = State::Sequence;
    return;
  }
  if (IntroducesString(byte)) {
    state_ = State::String;
    stringKind_ = static_cast<char>(byte);
    stringLength_ = 0;
    stringEscape_ = false;
    return;
  }
  state_ = State::Idle;
  sequence_.clear();
  if (altEscape_) {
    altEscape_ = false;  // Alt+Esc is no key; the byte is one of its own
    return Feed(byte, out);
  }
  if (byte >= 0x80) return StartUtf8(byte, true, out);
  Extended(out, AltKey(byte));
}

// Inside a string the terminal sent: everything up to its terminator (ESC \, or BEL as
// xterm ends OSC) is dropped; CAN and SUB break it off, and an Esc with anything but
// the backslash ends it and begins the next key.
void KeyDecoder::FeedString(uint8_t byte, std::vector<uint8_t>& out) {
  if (stringEscape_) {
    stringEscape_ = false;
    if (byte == '\\') {
      state_ = State::Idle;
      return;
    }
    StartEscape();
    return Feed(byte, out);
  }
  if (byte == kEsc) {
    stringEscape_ = true;
  } else if (byte == kBell || byte == kCancel || byte == kSubstitute) {
    state_ = State::Idle;
  } else {
    ++stringLength_;
  }
}

// Inside a control sequence. Terminals send a key's sequence in one piece, so an Esc
// or a control character in the middle belongs to the next key: the broken sequence
// is dropped and that byte decoded afresh. A sequence longer than any key's is skipped
// to its final byte, so none of it is ever typed.
void KeyDecoder::FeedSequence(uint8_t byte, std::vector<uint8_t>& out) {
  if (byte == kEsc || byte < 32 || byte >= 0x80) {
    state_ = State::Idle;
    sequence_.clear();
    altEscape_ = false;
    return Feed(byte, out);
  }
  if (state_ == State::Overlong) {
    if (SequenceEndsWith(byte)) {
      state_ = State::Idle;
      sequence_.clear();
      altEscape_ = false;
    }
    return;
  }
  // The Linux console's F1-F5: ESC [ [ A .. E.
  bool consoleKey = sequence_ == "\x1b[" && byte == '[';
  sequence_ += static_cast<char>(byte);
  if (consoleKey) return;
  if (SequenceEndsWith(byte)) return FinishSequence(out);
  if (sequence_.size() > kLongestSequence) state_ = State::Overlong;
}

bool KeyDecoder::SequenceEndsWith(uint8_t byte) const {
  char c = static_cast<char>(byte);
  if (sequence_[1] == 'O') return (c < '0' || c > '9') && c != ';';
  return IsFinal(c);
}

void KeyDecoder::StartUtf8(uint8_t lead, bool alt, std::vector<uint8_t>& out) {
  sequence_.clear();
  utf8Needed_ = Utf8Continuations(lead);
  if (utf8Needed_ == 0) {
    // No UTF-8: a terminal in eight-bit meta mode sent Alt with the key.
    state_ = State::Idle;
    if (!alt) Extended(out, AltKey(lead & 0x7F));
    return;
  }
  state_ = State::Utf8;
  utf8Lead_ = lead;
  utf8Alt_ = alt;
  utf8Value_ = lead & (0x3F >> utf8Needed_);
}

void KeyDecoder::FeedUtf8(uint8_t byte, std::vector<uint8_t>& out) {
  bool leadAlone = utf8Needed_ == Utf8Continuations(utf8Lead_);
  bool fits = leadAlone ? Utf8FitsAfterLead(utf8Lead_, byte) : (byte & 0xC0) == 0x80;
  if (!fits) {
    // A lead byte alone was Alt with a key in eight-bit meta mode; a character
    // broken later is dropped. The byte starts afresh.
    state_ = State::Idle;
    if (leadAlone && !utf8Alt_) Extended(out, AltKey(utf8Lead_ & 0x7F));
    return Feed(byte, out);
  }
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Needed_ > 0) return;
  state_ = State::Idle;
  if (utf8Alt_) return Extended(out, AltScanCode(utf8Value_));
  Character(utf8Value_, out);
}

void KeyDecoder::Timeout(std::vector<uint8_t>& out) {
  State state = state_;
  state_ = State::Idle;
  lastCharacter_ = composeBase_ = 0;
  const bool alt = altEscape_;
  altEscape_ = false;
  if (state == State::Escape && !alt) out.push_back(kEsc);
  if (state == State::Sequence && sequence_.size() == 2 && !alt)
    Extended(out, AltScanCode(sequence_[1]));
  if (state == State::String && stringLength_ == 0 && !stringEscape_ && !alt)
    Extended(out, AltScanCode(stringKind_));
  if (state == State::Utf8 && !utf8Alt_ && utf8Needed_ == Utf8Continuations(utf8Lead_))
    Extended(out, AltKey(utf8Lead_ & 0x7F));
  sequence_.clear();
}

void KeyDecoder::FinishSequence(std::vector<uint8_t>& out) {
  state_ = State::Idle;
  std::string seq;
  seq.swap(sequence_);
  if (altEscape_) {
    altEscape_ = false;
    return;  // Alt with a key of the cursor block or a function key: none of the PC's
  }
  char kind = seq[1];
  char final = seq.back();
  std::string body = seq.substr(2, seq.size() - 3);

  if (kind == 'O') return Ss3Key(out, final, body);
  if (body.size() == 1 && body[0] == '[') {
    // Linux console: ESC [ [ A .. E are F1 .. F5.
    if (final >= 'A' && final <= 'E') Extended(out, FunctionKey(final - 'A' + 1, Mod::None));
    return;
  }
  if (!body.empty() && (body[0] < '0' || body[0] > ';')) return;  // private sequences: no key
  std::vector<int> p = Parameters(body);
  Mod mod = p.size() > 1 ? ModifierOf(p[1]) : Mod::None;
  switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
      return Extended(out, CursorKey(final, mod));
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Extended(out, FunctionKey(final - 'P' + 1, mod));
    case '~':
      if (p[0] == 27 && p.size() >= 3) return CodedKey(out, p[2], ModifierOf(p[1]), backspace_);
      if (consoleShiftKeys_ && mod == Mod::None && ConsoleShiftKey(p[0]) != 0)
        return Extended(out, ConsoleShiftKey(p[0]));
      return Extended(out, TildeKey(p[0], mod));
    case '^':  // rxvt: Ctrl with the key
      return Extended(out, TildeKey(p[0], Mod::Ctrl));
    case '$':  // rxvt: Shift with the key
      return Extended(out, TildeKey(p[0], Mod::Shift));
    case 'u':
      return CodedKey(out, p[0], mod, backspace_);
    case 'Z':  // Shift+Tab
      return Extended(out, 15);
    default:
      return;
  }
}

std::vector<uint8_t> DecodeKeys(const std::string& bytes, uint8_t backspaceByte,
                                bool consoleShiftKeys) {
  KeyDecoder decoder(backspaceByte, consoleShiftKeys);
  std::vector<uint8_t> out;
  for (char c : bytes) decoder.Feed(static_cast<uint8_t>(c), out);
  decoder.Timeout(out);
  return out;
}

int EscapeDelay(const char* setting) {
  if (setting == nullptr || *setting == '\0') return kDefaultEscapeDelay;
  long value = 0;
  for (const char* c = setting; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return kDefaultEscapeDelay;
    value = std::min<long>(value * 10 + (*c - '0'), kLongestEscapeDelay);
  }
  return static_cast<int>(value);
}

}  // namespace lexomat
