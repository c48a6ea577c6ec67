// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/xml_text.h"

namespace lexomat {
namespace {

bool NeedsReference(char c) { return c == '&' || c == '<' || c == '>'; }

}  // namespace

void XmlText::Open(std::string_view name, std::string_view attributes) {
  Begin(name, attributes);
  text_ += ">\n";
  ++depth_;
}

void XmlText::Close(std::string_view name) {
  --depth_;
  Indent();
  End(name);
}

void XmlText::Element(std::string_view name, std::string_view utf8) {
  Begin(name, "");
  text_ += '>';
  AppendEscaped(utf8);
  End(name);
}

void XmlText::Empty(std::string_view name, std::string_view attributes) {
  Begin(name, attributes);
  text_ += " />\n";
}

void XmlText::Line(std::string_view line) {
  text_ += line;
  text_ += '\n';
}

void XmlText::Begin(std::string_view name, std::string_view attributes) {
  Indent();
  text_ += '<';
  text_ += name;
  text_ += attributes;
}

void XmlText::End(std::string_view name) {
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

void XmlText::AppendEscaped(std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    size_t special = at;
    while (special < utf8.size() && !NeedsReference(utf8[special])) ++special;
    text_.append(utf8.substr(at, special - at));  // a run that needs no reference
    if (special == utf8.size()) break;
    text_ += utf8[special] == '&' ? "&amp;" : utf8[special] == '<' ? "&lt;" : "&gt;";
    at = special + 1;
  }
}

}  // namespace lexomat
