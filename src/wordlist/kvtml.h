// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pc/code_page.h"
#include "pc/cp437.h"
#include "wordlist/word_list.h"

namespace lexomat {

// KVTML 2.0, the vocabulary files of KDE's Parley and KWordQuiz.
//
// Languages. A KVTML file names its languages as identifiers. German is the identifier
// whose locale is German ("de", "de_DE", "de-AT", ...); where none has such a locale,
// the one named "Deutsch" or "German" (any case); where none is named so either, the
// identifier with id 1. The foreign language is the first other identifier; its name
// becomes the vocabulary's language name. A file without two such identifiers is
// refused ("keine zwei Sprachen"). Written files hold the foreign language as
// identifier 0 (its name the language name, its locale where the name is a common
// one: Latein la, Englisch en, ...) and German as identifier 1 (name "Deutsch",
// locale "de").
//
// Entries. The foreign translation's text is the word; the German translation's text
// holds the meanings, separated by ";". A ";" that belongs to a meaning is written
// "\;", and a "\" that would otherwise be read as the start of such a pair ("\" before
// ";" or "\", or at the meaning's end) is written "\\"; any other "\" stands for
// itself. So "Tafel; Mahl" as one meaning reads "Tafel\; Mahl" in Parley, and a
// Parley text "C:\Weg" comes over as it is. Blanks (and invisible characters) at the
// ends of every text and of every meaning are dropped. An entry whose two translations
// are both empty is passed over; every other entry becomes a word of the vocabulary or
// a problem named with its line (and column, where one character is to blame).
// Lessons, grades, word types, sounds, images and grammar are not read and not
// written; the entries of every lesson (and those in none) are read.
//
// Extra fields. Field 1 is the foreign translation's comment, field 2 its
// pronunciation, field 3 its example: what Parley shows beside a word. Their captions
// are kept in the file's comment (information/comment) as three lines
//   Lexomat-Zusatzfeld 1 (Kommentar): Genitiv
//   Lexomat-Zusatzfeld 2 (Aussprache): Genus
//   Lexomat-Zusatzfeld 3 (Beispiel):
// (the caption is what follows the ":" and one blank). A file whose comment has no such
// line gets the captions "Kommentar", "Aussprache" and "Beispiel" for the fields its
// entries use, and none for the others.
//
// A written file is UTF-8 with the KVTML 2.0 document type; its title is the language
// name, its one lesson (named after the language) holds every entry, since Parley
// shows the entries through their lessons.

// Reads a KVTML 2.0 document. Where it is no XML or no KVTML 2.0, the list holds one
// problem with the line and no entries. The texts come into the PC's code page.
WordList ParseKvtml(std::string_view xml, const CodePage& page);

// Writes the vocabulary as a KVTML 2.0 document (UTF-8). The entries' texts are in the
// PC's code page; their `line` is unused.
std::string KvtmlOf(const Text& language, const std::array<Text, 3>& captions,
                    const std::vector<WordListEntry>& entries, const CodePage& page);

}  // namespace lexomat
