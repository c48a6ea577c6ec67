// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lexomat {

// Has the host's allocator keep the memory the program gives back for its next use
// instead of returning it to the system. Every dictionary, every file read and every
// practice list is built anew from freed memory, and memory fetched fresh from the
// system costs a page fault for every page; the program's memory is bounded by the
// PC's heap, so keeping it costs no more than the program needs at its peak.
void KeepFreedMemory();

}  // namespace lexomat
