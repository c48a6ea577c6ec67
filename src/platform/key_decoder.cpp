#include "platform/key_decoder.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/keyboard.h"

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
      case Mod::None: return static_cast<uint8_t>(Scan::F1 + n - 1);
      case Mod::Shift: return static_cast<uint8_t>(84 + n - 1);
      case Mod::Ctrl: return static_cast<uint8_t>(Scan::CtrlF1 + n - 1);
      case Mod::Alt: return static_cast<uint8_t>(104 + n - 1);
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
    case 'A': return ctrl ? 141 : Scan::Up;
    case 'B': return ctrl ? 145 : Scan::Down;
    case 'C': return ctrl ? Scan::CtrlRight : Scan::Right;
    case 'D': return ctrl ? Scan::CtrlLeft : Scan::Left;
    case 'H': return ctrl ? 119 : Scan::Home;
    case 'F': return ctrl ? 117 : Scan::End;
    default: return 0;
  }
}

// Scan code of the editing and function keys sent as ESC [ n ~.
uint8_t TildeKey(int n, Mod mod) {
  bool ctrl = mod == Mod::Ctrl;
  switch (n) {
    case 1: case 7: return ctrl ? 119 : Scan::Home;
    case 4: case 8: return ctrl ? 117 : Scan::End;
    case 2: return Scan::Insert;
    case 3: return ctrl ? 147 : Scan::Del;
    case 5: return ctrl ? 132 : Scan::PgUp;
    case 6: return ctrl ? 118 : Scan::PgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10, mod);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11, mod);
    case 23: case 24: return FunctionKey(n - 12, mod);
    default: return 0;
  }
}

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

}  // namespace

void KeyDecoder::Feed(uint8_t byte, std::vector<uint8_t>& out) {
  if (!sequence_.empty()) {
    sequence_ += static_cast<char>(byte);
    if (sequence_.size() == 2) {
      // After Esc only [ and O begin a sequence; anything else was typed after a lone Esc.
      if (byte != '[' && byte != 'O') {
        sequence_.clear();
        out.push_back(kEsc);
        Feed(byte, out);
      }
      return;
    }
    // The Linux console's F1-F5: ESC [ [ A .. E.
    if (sequence_.size() == 3 && sequence_[1] == '[' && byte == '[') return;
    char c = static_cast<char>(byte);
    bool done = sequence_[1] == 'O' ? (c < '0' || c > '9') && c != ';' : IsFinal(c);
    if (done || sequence_.size() > 32) FinishSequence(out);
    return;
  }
  if (utf8Needed_ > 0 || byte >= 0x80) {
    FeedUtf8(byte, out);
    return;
  }
  switch (byte) {
    case 0:
      return;  // Ctrl+Space would pose as an extended key
    case kEsc:
      sequence_ = "\x1b";
      return;
    case 10:
      out.push_back(KeyCode::Enter);
      return;
    case 8:
    case 127:
      out.push_back(byte == backspace_ ? KeyCode::Backspace : KeyCode::CtrlBackspace);
      return;
    default:
      out.push_back(byte);
  }
}

void KeyDecoder::FeedUtf8(uint8_t byte, std::vector<uint8_t>& out) {
  if (utf8Needed_ > 0) {
    if ((byte & 0xC0) != 0x80) {
      utf8Needed_ = 0;  // a broken character is dropped; the byte starts afresh
      Feed(byte, out);
      return;
    }
    utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
    if (--utf8Needed_ == 0) {
      int c = UnicodeToCp437(utf8Value_);
      if (c >= 0x80) out.push_back(static_cast<uint8_t>(c));
    }
    return;
  }
  if ((byte & 0xE0) == 0xC0) {
    utf8Value_ = byte & 0x1F;
    utf8Needed_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    utf8Value_ = byte & 0x0F;
    utf8Needed_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    utf8Value_ = byte & 0x07;
    utf8Needed_ = 3;
  }
  // A stray continuation byte is dropped.
}

void KeyDecoder::Timeout(std::vector<uint8_t>& out) {
  utf8Needed_ = 0;
  if (sequence_.empty()) return;
  if (sequence_.size() == 1) out.push_back(kEsc);
  // An unfinished sequence is no key at all.
  sequence_.clear();
}

void KeyDecoder::FinishSequence(std::vector<uint8_t>& out) {
  std::string seq;
  seq.swap(sequence_);
  char kind = seq[1];
  char final = seq.back();
  std::string body = seq.substr(2, seq.size() - 3);

  if (kind == 'O') {
    // SS3: ESC O P..S function keys, ESC O A..D/H/F cursor keys, an optional modifier
    // digit in between; rxvt's ESC O a..d are Ctrl with the arrows.
    Mod mod = body.empty() ? Mod::None : ModifierOf(std::atoi(body.c_str()));
    if (final >= 'P' && final <= 'S') return Extended(out, FunctionKey(final - 'P' + 1, mod));
    if (final >= 'a' && final <= 'd') return Extended(out, CursorKey(final - 'a' + 'A', Mod::Ctrl));
    if (final == 'M') return out.push_back(KeyCode::Enter);
    return Extended(out, CursorKey(final, mod));
  }
  if (body.size() == 1 && body[0] == '[') {
    // Linux console: ESC [ [ A .. E are F1 .. F5.
    if (final >= 'A' && final <= 'E') Extended(out, FunctionKey(final - 'A' + 1, Mod::None));
    return;
  }
  if (!body.empty() && (body[0] < '0' || body[0] > ';')) return;  // private sequences: no key
  std::vector<int> p = Parameters(body);
  Mod mod = p.size() > 1 ? ModifierOf(p[1]) : Mod::None;
  switch (final) {
    case 'A': case 'B': case 'C': case 'D': case 'H': case 'F':
      return Extended(out, CursorKey(final, mod));
    case 'P': case 'Q': case 'R': case 'S':
      return Extended(out, FunctionKey(final - 'P' + 1, mod));
    case '~':
      if (p[0] == 27 && p.size() >= 3) return CodedKey(out, p[2], ModifierOf(p[1]), backspace_);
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

std::vector<uint8_t> DecodeKeys(const std::string& bytes, uint8_t backspaceByte) {
  KeyDecoder decoder(backspaceByte);
  std::vector<uint8_t> out;
  for (char c : bytes) decoder.Feed(static_cast<uint8_t>(c), out);
  decoder.Timeout(out);
  return out;
}

}  // namespace lexomat
