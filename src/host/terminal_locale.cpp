// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/terminal_locale.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace lexomat {

// Finds a locale the terminal's text can use: each one set is also asked for its character set,
// and only UTF-8 counts. When all fail, the last one that could be set stays in force.
bool UseUtf8Locale() {
  auto isUtf8 = [] {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  };
  if (std::setlocale(LC_ALL, "") != nullptr && isUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8"})
    if (std::setlocale(LC_ALL, name) != nullptr && isUtf8()) return true;
  return false;
}

bool RunsInATerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

}  // namespace lexomat
