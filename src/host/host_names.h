// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "pc/cp437.h"

namespace lexomat {

// The DOS names under which the PC sees the names of one host folder: a name that is
// a valid 8.3 name in code page 437 as itself, any other as an alias such as
// MYL~3F2A.VOK that no real name of the folder takes. A name shows as itself only
// when it converts to code page 437 and back unchanged, so two host names never meet
// in one DOS name. Of names that differ only in case (Latein.vok and LATEIN.VOK) the
// first in byte order keeps the DOS name and the others get aliases. The result
// follows the names, not their order. Empty for a name for which no alias is left.
std::vector<Text> DosNamesOf(const std::vector<std::string>& hostNames);

}  // namespace lexomat
