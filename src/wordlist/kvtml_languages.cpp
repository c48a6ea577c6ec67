// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/kvtml_languages.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "wordlist/kvtml_elements.h"
#include "wordlist/kvtml_names.h"
#include "wordlist/outside_text.h"
#include "wordlist/word_list.h"

namespace lexomat::kvtml {
namespace {

// Decides which identifier of a document is German and which is foreign, and maps language names
// to locales for writing. Finding German runs through three rules in falling order of certainty,
// each over all identifiers before the next is tried. Names and locales are compared in lower
// case, with blanks at their ends dropped.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool HasGermanLocale(pugi::xml_node identifier) {
  // The separator is part of the test, so "de_AT" and "DE-at" count as German but "den" does not.
  const std::string locale = AsciiLower(TrimmedValue(identifier.child("locale")));
  return locale == "de" || locale.starts_with("de_") || locale.starts_with("de-");
}

bool HasGermanName(pugi::xml_node identifier) {
  const std::string name = AsciiLower(TrimmedValue(identifier.child("name")));
  return name == "deutsch" || name == "german";
}

template <typename Test>
int FirstIdentifier(pugi::xml_node identifiers, Test test) {
  // Identifiers without a usable id are passed over, which leaves -1 free to mean that none
  // matched.
  for (pugi::xml_node identifier : identifiers.children("identifier")) {
    if (IdOf(identifier) >= 0 && test(identifier)) return IdOf(identifier);
  }
  return -1;
}

// German: the first identifier with a German locale, else with a German name, else the
// one with the id of German in a written document.
int GermanId(pugi::xml_node identifiers) {
  int german = FirstIdentifier(identifiers, HasGermanLocale);
  if (german < 0) german = FirstIdentifier(identifiers, HasGermanName);
  // This id is only assumed here; FindLanguages checks that an identifier really has it.
  if (german < 0) german = kGermanId;
  return german;
}

}  // namespace

std::optional<Languages> FindLanguages(pugi::xml_node identifiers) {
  Languages languages;
  languages.german = GermanId(identifiers);
  for (pugi::xml_node identifier : identifiers.children("identifier")) {
    // Compares ids, not elements, so a second identifier with German's id is not taken as foreign.
    // With 0 "en", 1 "de" and 2 "fr", German is 1 and foreign is 0.
    if (IdOf(identifier) >= 0 && IdOf(identifier) != languages.german) {
      languages.foreign = IdOf(identifier);
      languages.foreignIdentifier = identifier;
      break;
    }
  }
  // Needed for the fallback id: a file with only ids 0 and 2 and nothing naming German would
  // otherwise pass with a German that no identifier has.
  const bool germanFound = FirstIdentifier(identifiers, [&](pugi::xml_node i) {
                             return IdOf(i) == languages.german;
                           }) >= 0;
  if (languages.foreign < 0 || !germanFound) return std::nullopt;
  return languages;
}

Text LanguageOf(pugi::xml_node identifier, const CodePage& page) {
  Text language = LanguageName(TrimmedValue(identifier.child("name")), page);
  while (!language.empty() && language.back() == ' ') language.pop_back();
  return language;
}

std::string LocaleOf(const Text& language, const CodePage& page) {
  static constexpr std::pair<std::string_view, std::string_view> kLocales[] = {
      {"latein", "la"},     {"englisch", "en"},      {"französisch", "fr"}, {"italienisch", "it"},
      {"spanisch", "es"},   {"portugiesisch", "pt"}, {"griechisch", "el"},  {"russisch", "ru"},
      {"schwedisch", "sv"}, {"dänisch", "da"},       {"norwegisch", "no"},  {"polnisch", "pl"},
      {"türkisch", "tr"},   {"japanisch", "ja"},     {"chinesisch", "zh"},  {"hebräisch", "he"},
      {"finnisch", "fi"},   {"ungarisch", "hu"},
  };
  // The name is converted from the PC's code page first, since the table's umlauts are in the
  // source's encoding.
  const std::string name = AsciiLower(OutsideForm(language, page).Bytes());
  for (const auto& [known, locale] : kLocales) {
    if (name == known) return std::string(locale);
  }
  return "";
}

}  // namespace lexomat::kvtml
