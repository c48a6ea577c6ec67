// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/file_system.h"
#include "platform/host_folder.h"

namespace lexomat {

// One entry of a host folder as the PC sees it; a link on the drive shows as what it
// leads to.
struct HostEntry {
  std::string host;
  Text dos;
  bool isDirectory = false;
  mode_t mode = 0;

  bool ReadOnly() const { return (mode & S_IWUSR) == 0; }
  uint8_t Attributes() const {
    uint8_t attributes = isDirectory ? FileAttr::Directory : FileAttr::Archive;
    if (ReadOnly()) attributes |= FileAttr::ReadOnly;
    if (!host.empty() && host[0] == '.') attributes |= FileAttr::Hidden;
    return attributes;
  }
};

// The files and folders of a host folder with their DOS names, sorted by host name.
// Entries that are neither files nor folders (sockets, links that lead nowhere on the
// drive) are left out; of two names that differ only in case the later shows as an
// alias.
std::vector<HostEntry> ListFolder(const HostFolder& folder);

// The entry of the folder that shows under that DOS name.
std::optional<HostEntry> FindEntry(const HostFolder& folder, const Text& dosName);

}  // namespace lexomat
