// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>

#include "pc/cp437.h"

namespace lexomat {

// What the user sets once and keeps between runs.
struct Settings {
  Text LanguageName = "Latein";  // at most 13 characters
  bool AskAllMeanings = false;
  bool GermanToForeign = true;
  bool ForeignToGerman = true;
  Text VocabularyPath;  // at most 80 characters
  bool ExtendedQuery = false;
  std::array<Text, 3> ExtraCaptions;  // at most 30 characters each
};

constexpr size_t kLanguageNameLength = 13;
constexpr size_t kVocabularyPathLength = 80;
constexpr size_t kCaptionLength = 30;
constexpr size_t kSettingsRecordSize = 192;

// The record as the preferences file holds it: texts as a length byte and a fixed
// number of character bytes (zeros behind the text), flags as 0 or 1.
std::string EncodeSettings(const Settings& settings);
// Reads a record of at least 192 bytes; any flag byte but 0 is true, a length beyond
// its field is cut to the field, and the texts lose their control characters.
Settings DecodeSettings(const std::string& record);

}  // namespace lexomat
