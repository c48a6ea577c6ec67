// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/free_memory.h"

namespace lexomat {

bool HasFreeMemory(const AccountedHeap& heap, int32_t bytes) { return heap.FreeBytes() >= bytes; }

}  // namespace lexomat
