// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/host_folder.h"
#include "pc/code_page.h"
#include "pc/cp437.h"
#include "pc/file_system.h"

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

// A name of a host folder with the DOS name the PC sees it under.
struct HostName {
  std::string host;
  Text dos;
};

// The names of a host folder the PC may see, with their DOS names, sorted by host
// name: its files, folders and links, whatever a link leads to. The DOS names follow
// the names alone, so they cost no link any work, and a link that starts or stops
// leading somewhere changes no other name's DOS name. Of two names that differ only
// in case the later shows as an alias. Sockets, FIFOs, devices and the temporary
// files of pending writes take no DOS name.
std::vector<HostName> FolderNames(const HostFolder& folder, const CodePage& page);

// What a name of the folder stands for, a link followed on the drive; nothing for a
// link that leads off the drive, dangles, loops or needs more than its budget, and for
// what is neither a file nor a folder.
std::optional<HostEntry> Examine(const HostFolder& folder, const HostName& name);

// The name of the folder that shows under that DOS name; no link is followed.
std::optional<HostName> FindName(const HostFolder& folder, const Text& dosName,
                                 const CodePage& page);

// The entry of the folder that shows under that DOS name: only its own links are
// followed.
std::optional<HostEntry> FindEntry(const HostFolder& folder, const Text& dosName,
                                   const CodePage& page);

}  // namespace lexomat
