// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/alt_keys.h"

#include <initializer_list>

namespace lexomat {
namespace {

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

// The German keyboard's own keys lie where the PC's US keys [ ; ' - lie.
uint8_t GermanKeyScanCode(char32_t c) {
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
      return 0;
  }
}

// The PC's keyboard rows, each with the scan code of its first key; a shifted
// character is Alt with the same key.
uint8_t UsKeyScanCode(char32_t c) {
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
  for (const Row& row : kRows) {
    for (const char* set : {row.keys, row.shifted}) {
      for (int i = 0; set[i] != '\0'; ++i)
        if (static_cast<char32_t>(set[i]) == c) return static_cast<uint8_t>(row.firstScan + i);
    }
  }
  return 0;
}

}  // namespace

uint8_t AltScanCode(char32_t c) {
  if (c == ' ') return 57;
  if (const uint8_t german = GermanKeyScanCode(c)) return german;
  if (c >= 128) return 0;
  return UsKeyScanCode(c);
}

uint8_t AltKey(char32_t c) { return c < 32 || c == 127 ? AltControlScanCode(c) : AltScanCode(c); }

}  // namespace lexomat
