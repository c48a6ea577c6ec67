// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>

namespace lexomat::kvtml {

// The names a KVTML document is read and written by (see kvtml.h).

// The identifiers of the languages in a written document; German is also the one a
// document read falls back on where nothing names German.
constexpr size_t kForeignId = 0;
constexpr size_t kGermanId = 1;

// The elements of the foreign translation that hold the extra fields 1 to 3, and the
// captions a file without its own gets for them.
constexpr std::array<const char*, 3> kFieldElements = {"comment", "pronunciation", "example"};
constexpr std::array<const char*, 3> kFieldNames = {"Kommentar", "Aussprache", "Beispiel"};

}  // namespace lexomat::kvtml
