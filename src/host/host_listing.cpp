// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host_names.h"
#include "host/temp_files.h"

namespace lexomat {
namespace {

// What a name in the folder stands for; nothing for a link that leads outside the
// drive, dangles or loops.
std::optional<struct stat> StatOnDrive(const HostFolder& folder, const char* name) {
  struct stat st;
  if (fstatat(folder.Fd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  // Only a link pays for Resolve, which duplicates every descriptor the folder holds.
  if (!S_ISLNK(st.st_mode)) return st;
  std::optional<HostFolder::Entry> real = folder.Resolve(name);
  if (!real) return std::nullopt;
  // A link to `..` or to the root resolves to "." with the folder itself already open, so its
  // descriptor is examined instead of a name.
  const int found = real->name == "."
                        ? fstat(real->folder.Fd(), &st)
                        : fstatat(real->folder.Fd(), real->name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
  // Resolve does not check that the last name exists, so a dangling link is found out here; a name
  // that has become a link since then is refused too.
  if (found != 0 || S_ISLNK(st.st_mode)) return std::nullopt;
  return st;
}

}  // namespace

// Links are listed unfollowed, so one that leads nowhere still gets a DOS name here and is dropped
// only by Examine.
std::vector<HostName> FolderNames(const HostFolder& folder, const CodePage& page) {
  DIR* dir = folder.OpenListing();
  if (dir == nullptr) return {};
  std::vector<std::string> hostNames;
  while (dirent* d = readdir(dir)) {
    std::string_view name = d->d_name;
    if (name == "." || name == ".." || IsTempName(name)) continue;
    unsigned char type = d->d_type;
    // Some file systems do not report the type; the entry is then examined itself, and skipped if
    // it has vanished meanwhile.
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (fstatat(folder.Fd(), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISREG(st.st_mode)   ? DT_REG
             : S_ISDIR(st.st_mode) ? DT_DIR
             : S_ISLNK(st.st_mode) ? DT_LNK
                                   : DT_UNKNOWN;
    }
    if (type == DT_REG || type == DT_DIR || type == DT_LNK) hostNames.emplace_back(name);
  }
  closedir(dir);
  // readdir promises no order; sorting gives DosNamesOf the same input for the same set of names.
  std::sort(hostNames.begin(), hostNames.end());
  std::vector<Text> dosNames = DosNamesOf(hostNames, page);
  std::vector<HostName> names;
  names.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    // dosNames runs parallel to hostNames; an empty one leaves its host name out of the listing.
    if (!dosNames[i].empty())
      names.push_back(HostName{std::move(hostNames[i]), std::move(dosNames[i])});
  }
  return names;
}

std::optional<HostEntry> Examine(const HostFolder& folder, const HostName& name) {
  std::optional<struct stat> st = StatOnDrive(folder, name.host.c_str());
  if (!st || (!S_ISREG(st->st_mode) && !S_ISDIR(st->st_mode))) return std::nullopt;
  HostEntry entry;
  entry.host = name.host;
  entry.dos = name.dos;
  entry.isDirectory = S_ISDIR(st->st_mode);
  entry.mode = st->st_mode;
  return entry;
}

// The comparison is exact, and the first match in sorted host order wins. The whole folder is
// listed on each call.
std::optional<HostName> FindName(const HostFolder& folder, const Text& dosName,
                                 const CodePage& page) {
  for (HostName& name : FolderNames(folder, page)) {
    if (name.dos == dosName) return std::move(name);
  }
  return std::nullopt;
}

std::optional<HostEntry> FindEntry(const HostFolder& folder, const Text& dosName,
                                   const CodePage& page) {
  std::optional<HostName> name = FindName(folder, dosName, page);
  if (!name) return std::nullopt;
  // Nothing therefore also comes back for a listed name whose link leads nowhere.
  return Examine(folder, *name);
}

}  // namespace lexomat
