// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat::kvtml {

// The captions of the extra fields in a KVTML document's comment, one line each (see
// kvtml.h): "Lexomat-Zusatzfeld 1 (Kommentar): Genitiv".

// The comment a written document holds: a line for every field, its caption empty
// where it has none.
std::string CaptionComment(const std::array<Text, 3>& captions, const CodePage& page);

// The captions the comment names; nothing where it names none. A field the comment
// names no caption for has none.
std::optional<std::array<Text, 3>> CaptionsOf(std::string_view comment, const CodePage& page);

}  // namespace lexomat::kvtml
