// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {

// The DOS names under which the PC sees the names of one host folder: a name that is
// a valid 8.3 name in the code page as itself, any other as an alias such as
// MYL~3F2A.VOK that no real name of the folder takes. A name shows as itself only
// when it converts to the code page and back unchanged, so two host names never meet
// in one DOS name. Of names that differ only in case (Latein.vok and LATEIN.VOK) the
// first in byte order keeps the DOS name and the others get aliases. The result
// follows the names, not their order. Empty for a name for which no alias is left.
std::vector<Text> DosNamesOf(const std::vector<std::string>& hostNames, const CodePage& page);

// The host name a new file or folder of that DOS name takes: the letters the code
// page gives its bytes, in UTF-8.
std::string HostNameOf(const Text& dosName, const CodePage& page);

}  // namespace lexomat
