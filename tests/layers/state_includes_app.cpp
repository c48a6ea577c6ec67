// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the run's state lies below the program and cannot see it.
#include "app/main_loop.h"
