// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/key_sequences.h"

#include <cstdlib>

#include "pc/keyboard.h"

namespace lexomat {
namespace {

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

// A key sent with its character code and modifiers (ESC [ code ; mod u, or xterm's
// ESC [ 27 ; mod ; code ~): only what the PC's keyboard can type comes through, a
// character as its byte in the code page.
void CodedKey(std::vector<uint8_t>& out, int code, Mod mod, uint8_t backspace,
              const CodePage& codePage) {
  if ((code == 127 || code == 8) && mod == Mod::Ctrl) {
    out.push_back(KeyCode::CtrlBackspace);
  } else if (code == 127 || code == 8) {
    out.push_back(code == backspace ? KeyCode::Backspace : KeyCode::CtrlBackspace);
  } else if (code == 13 || code == 9 || code == 27) {
    out.push_back(static_cast<uint8_t>(code));
  } else if (mod == Mod::Ctrl && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) {
    out.push_back(static_cast<uint8_t>(code & 0x1F));
  } else if (code >= 32 && mod != Mod::Ctrl && mod != Mod::Alt) {
    int c = code < 128 ? code : codePage.ByteOf(static_cast<char32_t>(code));
    if (c >= 32) out.push_back(static_cast<uint8_t>(c));
  }
}

// SS3: ESC O P..S function keys, ESC O A..D/H/F cursor keys, an optional modifier
// digit in between; rxvt's ESC O a..d are Ctrl with the arrows.
void Ss3Key(std::vector<uint8_t>& out, char final, const std::string& body) {
  Mod mod = body.empty() ? Mod::None : ModifierOf(std::atoi(body.c_str()));
  if (final >= 'P' && final <= 'S')
    return AppendExtendedKey(out, FunctionKey(final - 'P' + 1, mod));
  if (final >= 'a' && final <= 'd')
    return AppendExtendedKey(out, CursorKey(final - 'a' + 'A', Mod::Ctrl));
  if (final == 'M') return out.push_back(KeyCode::Enter);
  return AppendExtendedKey(out, CursorKey(final, mod));
}

// Linux console: ESC [ [ A .. E are F1 .. F5.
void ConsoleFunctionKey(std::vector<uint8_t>& out, char final) {
  if (final >= 'A' && final <= 'E') AppendExtendedKey(out, FunctionKey(final - 'A' + 1, Mod::None));
}

// CSI: ESC [ parameters final, the parameters a number and a modifier at most, but for
// the keys sent with their character code.
void CsiKey(std::vector<uint8_t>& out, char final, const std::vector<int>& p, uint8_t backspace,
            bool consoleShiftKeys, const CodePage& codePage) {
  Mod mod = p.size() > 1 ? ModifierOf(p[1]) : Mod::None;
  switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
      return AppendExtendedKey(out, CursorKey(final, mod));
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return AppendExtendedKey(out, FunctionKey(final - 'P' + 1, mod));
    case '~':
      if (p[0] == 27 && p.size() >= 3)
        return CodedKey(out, p[2], ModifierOf(p[1]), backspace, codePage);
      if (consoleShiftKeys && mod == Mod::None && ConsoleShiftKey(p[0]) != 0)
        return AppendExtendedKey(out, ConsoleShiftKey(p[0]));
      return AppendExtendedKey(out, TildeKey(p[0], mod));
    case '^':  // rxvt: Ctrl with the key
      return AppendExtendedKey(out, TildeKey(p[0], Mod::Ctrl));
    case '$':  // rxvt: Shift with the key
      return AppendExtendedKey(out, TildeKey(p[0], Mod::Shift));
    case 'u':
      return CodedKey(out, p[0], mod, backspace, codePage);
    case 'Z':  // Shift+Tab
      return AppendExtendedKey(out, 15);
    default:
      return;
  }
}

}  // namespace

void AppendExtendedKey(std::vector<uint8_t>& out, uint8_t scan) {
  if (scan == 0) return;  // a key the PC does not have
  out.push_back(0);
  out.push_back(scan);
}

void AppendSequenceKey(const std::string& sequence, uint8_t backspace, bool consoleShiftKeys,
                       const CodePage& codePage, std::vector<uint8_t>& out) {
  char kind = sequence[1];
  char final = sequence.back();
  std::string body = sequence.substr(2, sequence.size() - 3);
  if (kind == 'O') return Ss3Key(out, final, body);
  if (body == "[") return ConsoleFunctionKey(out, final);
  if (!body.empty() && (body[0] < '0' || body[0] > ';')) return;  // private sequences: no key
  CsiKey(out, final, Parameters(body), backspace, consoleShiftKeys, codePage);
}

}  // namespace lexomat
