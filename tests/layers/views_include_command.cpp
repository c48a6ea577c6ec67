// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the shared views lie below the commands and cannot see them.
#include "edit/enter_vocabulary.h"
