// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/kvtml_elements.h"

#include <algorithm>
#include <cstddef>

#include "wordlist/kvtml_texts.h"

namespace lexomat::kvtml {

// Reads text, ids and positions from pugixml nodes. The texts are views into the parsed document,
// so they hold only while it lives and stays unchanged. An unknown offset, which pugixml reports
// as -1, becomes 0.
size_t OffsetOf(pugi::xml_node node) {
  return static_cast<size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0));
}

int IdOf(pugi::xml_node element) { return element.attribute("id").as_int(-1); }

pugi::xml_node TextNodeOf(pugi::xml_node element) {
  // Comments and child elements are stepped over; character data after the first piece is not
  // joined to it.
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    const pugi::xml_node_type type = child.type();
    if (type == pugi::node_pcdata || type == pugi::node_cdata) return child;
  }
  return {};
}

std::optional<ElementText> TextOf(pugi::xml_node element) {
  const pugi::xml_node text = TextNodeOf(element);
  if (!text) return std::nullopt;
  return ElementText{text.value(), OffsetOf(text), text.type() == pugi::node_pcdata};
}

std::string_view TrimmedValue(pugi::xml_node element) {
  // Without character data the node is null, and pugixml gives "" as its value, so the result is
  // empty.
  const std::string_view value = TextNodeOf(element).value();
  const Span span = Trimmed(value, Span{0, value.size()});
  return value.substr(span.begin, span.end - span.begin);
}

}  // namespace lexomat::kvtml
