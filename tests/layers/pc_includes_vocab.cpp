// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the PC lies below everything and sees only itself.
#include "vocab/vocabulary_list.h"
