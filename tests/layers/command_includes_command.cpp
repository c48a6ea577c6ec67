// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: one command of the main menu cannot see another.
#include "practice/practice_run.h"
