// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/temp_files.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace lexomat {
namespace {

constexpr std::string_view kTempPrefix = ".lexomat-";
constexpr std::string_view kTempSuffix = ".tmp";

// The process a temporary file belongs to: its name is the prefix, the process
// number, a dash, a counter and the suffix. Zero when the name has no number.
pid_t TempOwner(std::string_view host) {
  pid_t owner = 0;
  for (size_t i = kTempPrefix.size(); i < host.size() && host[i] != '-'; ++i) {
    if (host[i] < '0' || host[i] > '9' || owner > 99'999'999) return 0;
    owner = owner * 10 + (host[i] - '0');
  }
  return owner;
}

}  // namespace

std::string TempName(unsigned counter) {
  return std::string(kTempPrefix) + std::to_string(getpid()) + "-" + std::to_string(counter) +
         std::string(kTempSuffix);
}

bool IsTempName(std::string_view host) {
  return host.size() >= kTempPrefix.size() + kTempSuffix.size() &&
         host.substr(0, kTempPrefix.size()) == kTempPrefix &&
         host.substr(host.size() - kTempSuffix.size()) == kTempSuffix;
}

void RemoveStaleTemporaries(const HostFolder& folder) {
  DIR* dir = folder.OpenListing();
  if (dir == nullptr) return;
  while (dirent* d = readdir(dir)) {
    if (!IsTempName(d->d_name)) continue;
    const pid_t owner = TempOwner(d->d_name);
    if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) unlinkat(dirfd(dir), d->d_name, 0);
  }
  closedir(dir);
}

}  // namespace lexomat
