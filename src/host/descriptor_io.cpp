// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

namespace lexomat {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // a write that takes nothing found no room
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace lexomat
