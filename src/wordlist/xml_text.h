// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace lexomat {

// An XML document as text, indented as pugixml indents it, written straight into a
// string: a tree of 100,000 entries built first would take three times as long. The
// texts written must hold no character XML forbids; "&", "<" and ">" become references.
// Attributes are given as they stand in the tag, each with its blank before it.
class XmlText {
 public:
  // An element whose children follow, up to Close.
  void Open(std::string_view name, std::string_view attributes = "");
  void Close(std::string_view name);
  // An element that holds the text alone.
  void Element(std::string_view name, std::string_view utf8);
  // An element without content.
  void Empty(std::string_view name, std::string_view attributes);
  // A line as it stands (the declaration, the document type).
  void Line(std::string_view line);

  void Reserve(size_t bytes) { text_.reserve(bytes); }
  std::string Done() { return std::move(text_); }

 private:
  void Indent() { text_.append(2 * depth_, ' '); }
  // The start tag, indented, without its ">" or " />"; the end tag with the line's end.
  void Begin(std::string_view name, std::string_view attributes);
  void End(std::string_view name);
  void AppendEscaped(std::string_view utf8);

  std::string text_;
  size_t depth_ = 0;
};

}  // namespace lexomat
