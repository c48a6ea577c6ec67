// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "pc/cp437.h"
#include "pc/pc.h"
#include "state/settings.h"

namespace lexomat {

// The full name of one of the system's own files in the start directory.
Text DataFilePath(const Text& startDirectory, const Text& name);

// Reads the first record of LEXOMAT2.PRE into the settings; a missing, unreadable or
// too short file leaves them as they are.
void ReadPreferences(Pc& pc, const Text& startDirectory, Settings& settings);
// Writes LEXOMAT2.PRE anew; a failure leaves the old file as it was, silently.
void WritePreferences(Pc& pc, const Text& startDirectory, const Settings& settings);

}  // namespace lexomat
