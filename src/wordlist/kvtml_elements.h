// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace lexomat::kvtml {

// What a KVTML document's reader takes of an element: its text and where it stands.

// Where the node begins in the document: a byte offset.
size_t OffsetOf(pugi::xml_node node);

// The element's attribute "id"; -1 where it has none or no number.
int IdOf(pugi::xml_node element);

// The first character data of an element (text or CDATA); none where it has none.
pugi::xml_node TextNodeOf(pugi::xml_node element);

// The first character data of an element, with where it stands.
struct ElementText {
  std::string_view value;
  size_t offset = 0;
  bool references = false;  // whether the parser replaced references in it (not in CDATA)
};

std::optional<ElementText> TextOf(pugi::xml_node element);

// The element's text without the blanks at its ends.
std::string_view TrimmedValue(pugi::xml_node element);

}  // namespace lexomat::kvtml
