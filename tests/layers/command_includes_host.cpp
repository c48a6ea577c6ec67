// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a command sees the PC as the program sees it, never the host it
// runs on.
#include "host/terminal.h"
