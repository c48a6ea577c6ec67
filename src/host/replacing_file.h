// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/disk_hooks.h"
#include "host/host_folder.h"
#include "pc/text_writer.h"

namespace lexomat {

// The free bytes of the disk that holds the folder, as the PC's free space reports
// them: the figure the hooks give (they may be null), else what is left once the
// bytes gathered and not yet written (unwritten) are on the disk, clamped to
// 2,147,483,647; negative when it cannot be told.
int32_t FreeSpaceAt(int folderFd, int64_t unwritten, DiskHooks* hooks);

// A text file written to a temporary file beside its target, which replaces the
// target only on Commit (once everything is on the disk, and only while the folder is
// still where it was on the drive); dropped without Commit, the temporary file goes
// and the old file stays. Lines are gathered and written in blocks.

// Begins replacing targetName in folder: a new temporary file beside it (named with the
// next figures of tempCounter), which takes over the mode of a regular file it
// replaces. Temporary files that ended programs left in the folder go first. Not open
// when no temporary file can be made, and then NoRoom tells whether the disk had no
// room for one (no free blocks or no free inodes).
TextWriter ReplacingFileOf(HostFolder folder, const std::string& targetName, unsigned& tempCounter,
                           std::shared_ptr<int64_t> unwritten, DiskHooks* hooks);

// A writer that could not be made because creating its file failed with error.
TextWriter FileNotMade(int error);

}  // namespace lexomat
