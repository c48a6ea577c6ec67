// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_memory.h"

#include <malloc.h>

namespace lexomat {

void KeepFreedMemory() {
  // Far above what the PC's heap of 8,000,000 bytes can make the host hold.
  constexpr int kKeptBytes = 256 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  mallopt(M_TOP_PAD, 16 << 20);
}

}  // namespace lexomat
