// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat::kvtml {

// The languages of a KVTML document, its identifiers (see kvtml.h): which of a read
// document's is German and which the foreign language, and the locale a written one
// gives the foreign language.

// The identifiers of a document read: their ids, and the foreign one's element.
struct Languages {
  int foreign = -1;
  int german = -1;
  pugi::xml_node foreignIdentifier;
};

// German and the foreign language among the identifiers; none without both.
std::optional<Languages> FindLanguages(pugi::xml_node identifiers);

// The identifier's name as the vocabulary's language name.
Text LanguageOf(pugi::xml_node identifier, const CodePage& page);

// The locale of a language the vocabulary commonly names; empty for others.
std::string LocaleOf(const Text& language, const CodePage& page);

}  // namespace lexomat::kvtml
