// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_listing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/host_names.h"
#include "platform/temp_files.h"

namespace lexomat {
namespace {

// What a name in the folder stands for; nothing for a link that leads outside the
// drive, dangles or loops.
std::optional<struct stat> StatOnDrive(const HostFolder& folder, const char* name) {
  struct stat st;
  if (fstatat(folder.Fd(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (!S_ISLNK(st.st_mode)) return st;
  std::optional<HostFolder::Entry> real = folder.Resolve(name);
  if (!real) return std::nullopt;
  const int found = real->name == "."
                        ? fstat(real->folder.Fd(), &st)
                        : fstatat(real->folder.Fd(), real->name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
  if (found != 0 || S_ISLNK(st.st_mode)) return std::nullopt;
  return st;
}

}  // namespace

std::vector<HostEntry> ListFolder(const HostFolder& folder) {
  DIR* dir = folder.OpenListing();
  if (dir == nullptr) return {};
  std::vector<HostEntry> raw;
  while (dirent* d = readdir(dir)) {
    std::string_view name = d->d_name;
    if (name == "." || name == ".." || IsTempName(name)) continue;
    std::optional<struct stat> st = StatOnDrive(folder, d->d_name);
    if (!st || (!S_ISREG(st->st_mode) && !S_ISDIR(st->st_mode))) continue;
    HostEntry entry;
    entry.host = d->d_name;
    entry.isDirectory = S_ISDIR(st->st_mode);
    entry.mode = st->st_mode;
    raw.push_back(std::move(entry));
  }
  closedir(dir);
  std::sort(raw.begin(), raw.end(),
            [](const HostEntry& a, const HostEntry& b) { return a.host < b.host; });

  std::vector<std::string> hostNames;
  hostNames.reserve(raw.size());
  for (const HostEntry& entry : raw) hostNames.push_back(entry.host);
  std::vector<Text> dosNames = DosNamesOf(hostNames);
  std::vector<HostEntry> entries;
  for (size_t i = 0; i < raw.size(); ++i) {
    raw[i].dos = std::move(dosNames[i]);
    entries.push_back(std::move(raw[i]));
  }
  std::erase_if(entries, [](const HostEntry& e) { return e.dos.empty(); });
  return entries;
}

std::optional<HostEntry> FindEntry(const HostFolder& folder, const Text& dosName) {
  for (HostEntry& entry : ListFolder(folder)) {
    if (entry.dos == dosName) return std::move(entry);
  }
  return std::nullopt;
}

}  // namespace lexomat
