// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <string>

#include "support/test_pc.h"

namespace lexomat::testing {

// The last row of the delivered title picture, as the terminal shows it.
inline const char kLastTitleRow[] = "██████ ██████ ██  ██  ████  ██  ██ ██  ██   ██     ██████";

// Drive C: of a terminal test: a folder with the files delivered with the program.
inline void Deliver(const TempFolder& folder) {
  for (const char* name : {"LEXOMAT2.1ST", "LEXOMAT2.HLP", "LATEIN.VOK", "ENGLISCH.VOK"})
    folder.Write(name, ReadHostFile((std::filesystem::path(LEXOMAT_DATA_DIR) / name).string()));
}

}  // namespace lexomat::testing
