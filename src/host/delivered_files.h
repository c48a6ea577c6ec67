// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace lexomat {

// The folder of the files delivered with the program (title, help, sample
// vocabularies) as installed: `relativeToProgram` from the folder that holds the
// running program. Empty when there is no such folder.
std::string DeliveredFilesFolder(const std::string& relativeToProgram);

// Copies each named file from `from` into `to` where `to` lacks it in every letter case
// (the user's own `lexomat2.hlp` is the help), never over a file that is there, and
// only where `to` is not write-protected (its owner's write permission, which holds for
// root too); a copy that fails on the way is removed again. What cannot be copied is
// passed over: the program then goes on as without it.
void CopyMissingFiles(const std::string& from, const std::string& to,
                      const std::vector<std::string>& names);

// True when the path names a folder, links followed.
bool IsHostFolder(const std::string& path);

}  // namespace lexomat
