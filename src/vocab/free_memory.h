// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "pc/accounted_heap.h"

namespace lexomat {

// The free memory the input commands keep: they stop adding vocabulary as soon as
// this much is no longer free.
constexpr int32_t MemoryReserve = 15000;

// True when the heap has at least bytes free.
bool HasFreeMemory(const AccountedHeap& heap, int32_t bytes);

}  // namespace lexomat
