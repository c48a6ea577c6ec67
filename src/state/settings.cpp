// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/settings.h"

#include <algorithm>

namespace lexomat {
namespace {

constexpr size_t kLanguageAt = 0, kAskAllAt = 14, kGermanToForeignAt = 15, kForeignToGermanAt = 16,
                 kPathAt = 17, kExtendedAt = 98, kCaptionsAt = 99;

void PutText(std::string& record, size_t offset, size_t capacity, const Text& text) {
  size_t length = std::min(text.size(), capacity);
  record[offset] = static_cast<char>(length);
  record.replace(offset + 1, length, text, 0, length);
}

// A stored text without its control characters (bytes below 32): a CR, an LF or a
// byte 26 in the language or a caption would break every vocabulary file written
// with it, and nothing the user can type holds one. The other characters stay.
Text GetText(const std::string& record, size_t offset, size_t capacity) {
  size_t length = std::min<size_t>(static_cast<uint8_t>(record[offset]), capacity);
  Text text = record.substr(offset + 1, length);
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 32; });
  return text;
}

}  // namespace

std::string EncodeSettings(const Settings& s) {
  std::string record(kSettingsRecordSize, '\0');
  PutText(record, kLanguageAt, kLanguageNameLength, s.LanguageName);
  record[kAskAllAt] = s.AskAllMeanings ? 1 : 0;
  record[kGermanToForeignAt] = s.GermanToForeign ? 1 : 0;
  record[kForeignToGermanAt] = s.ForeignToGerman ? 1 : 0;
  PutText(record, kPathAt, kVocabularyPathLength, s.VocabularyPath);
  record[kExtendedAt] = s.ExtendedQuery ? 1 : 0;
  for (size_t i = 0; i < 3; ++i)
    PutText(record, kCaptionsAt + i * (kCaptionLength + 1), kCaptionLength, s.ExtraCaptions[i]);
  return record;
}

Settings DecodeSettings(const std::string& record) {
  Settings s;
  s.LanguageName = GetText(record, kLanguageAt, kLanguageNameLength);
  s.AskAllMeanings = record[kAskAllAt] != 0;
  s.GermanToForeign = record[kGermanToForeignAt] != 0;
  s.ForeignToGerman = record[kForeignToGermanAt] != 0;
  s.VocabularyPath = GetText(record, kPathAt, kVocabularyPathLength);
  s.ExtendedQuery = record[kExtendedAt] != 0;
  for (size_t i = 0; i < 3; ++i)
    s.ExtraCaptions[i] = GetText(record, kCaptionsAt + i * (kCaptionLength + 1), kCaptionLength);
  return s;
}

}  // namespace lexomat
