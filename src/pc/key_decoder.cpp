// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/key_decoder.h"

#include <algorithm>
#include <optional>

#include "pc/alt_keys.h"
#include "pc/composition.h"
#include "pc/key_sequences.h"
#include "pc/keyboard.h"
#include "pc/utf8.h"

namespace lexomat {
namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kBell = 7, kCancel = 0x18, kSubstitute = 0x1A;

// The bytes that, after an Esc, begin a string rather than a key: OSC, DCS, APC, PM
// and SOS.
bool IntroducesString(uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

bool IsFinal(char c) { return (c >= 0x40 && c <= 0x7E) || c == '$'; }

}  // namespace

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
    if (base == 0 || out.empty() || out.back() != codePage_->ByteOf(base)) return;
    const std::optional<char32_t> letter = ComposedLetter(base, character);
    const int composed = letter ? codePage_->ByteOf(*letter) : -1;
    if (composed < 0) return;
    out.back() = static_cast<uint8_t>(composed);
    lastCharacter_ = *letter;  // a further mark may compose with it
    return;
  }
  const int c = codePage_->ByteOf(character);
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
  AppendExtendedKey(out, AltKey(byte));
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
    if (!alt) AppendExtendedKey(out, AltKey(lead & 0x7F));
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
    if (leadAlone && !utf8Alt_) AppendExtendedKey(out, AltKey(utf8Lead_ & 0x7F));
    return Feed(byte, out);
  }
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Needed_ > 0) return;
  state_ = State::Idle;
  if (utf8Alt_) return AppendExtendedKey(out, AltScanCode(utf8Value_));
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
    AppendExtendedKey(out, AltScanCode(sequence_[1]));
  if (state == State::String && stringLength_ == 0 && !stringEscape_ && !alt)
    AppendExtendedKey(out, AltScanCode(stringKind_));
  if (state == State::Utf8 && !utf8Alt_ && utf8Needed_ == Utf8Continuations(utf8Lead_))
    AppendExtendedKey(out, AltKey(utf8Lead_ & 0x7F));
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
  AppendSequenceKey(seq, backspace_, consoleShiftKeys_, *codePage_, out);
}

std::vector<uint8_t> DecodeKeys(const std::string& bytes, uint8_t backspaceByte,
                                bool consoleShiftKeys, const CodePage& codePage) {
  KeyDecoder decoder(backspaceByte, consoleShiftKeys, codePage);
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
