// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lexomat {

// What a field of HTML (Anki's "#html:true") shows, as plain UTF-8 text: tags are
// dropped, character references (named and numeric) decoded, runs of blanks and line
// ends become one blank. Where a line breaks (<br>, the start or end of a block such as
// <div> or <p>, a list item, a table row) the text is cut into pieces, and with
// atSemicolons also at each semicolon written as such (not one from a reference such
// as &#59;). Each piece is trimmed of blanks; empty pieces are left out.
std::vector<std::string> HtmlPieces(std::string_view html, bool atSemicolons);

// The pieces of a field that holds one text, joined by a blank.
std::string HtmlText(std::string_view html);

}  // namespace lexomat
