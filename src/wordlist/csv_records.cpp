// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordlist/csv_records.h"

namespace lexomat {

// Cuts the text into records in one pass, with at_ as the only cursor. Next passes over comment
// lines, then calls Quoted or Unquoted for each field; both leave at_ on a separator, on a line
// end or at the end of the text, and Next steps over what stands there. Wrong quoting does not
// stop the reading: it is noted in the record, which Next still returns.
bool CsvRecords::AtLineEnd() const {
  return at_ >= text_.size() || text_[at_] == '\n' || text_[at_] == '\r';
}

void CsvRecords::SkipLineEnd() {
  if (at_ < text_.size() && text_[at_] == '\r') ++at_;
  if (at_ < text_.size() && text_[at_] == '\n') ++at_;
}

void CsvRecords::SkipLine() {
  while (!AtLineEnd()) ++at_;
  SkipLineEnd();
}

CsvField CsvRecords::Unquoted() {
  CsvField field;
  field.offset = at_;
  size_t end = at_;
  while (end < text_.size() && text_[end] != separator_ && text_[end] != '\r' &&
         text_[end] != '\n') {
    ++end;
  }
  field.text.assign(text_.substr(at_, end - at_));
  at_ = end;
  return field;
}

CsvField CsvRecords::Quoted(CsvRecord& record) {
  CsvField field;
  field.quoted = true;
  field.offset = ++at_;
  for (;;) {
    const size_t quote = text_.find('"', at_);
    if (quote == std::string_view::npos) {
      record.badQuoting = "Anführungszeichen wird nicht geschlossen";
      at_ = text_.size();
      return field;
    }
    field.text.append(text_.substr(at_, quote - at_));
    at_ = quote + 1;
    // Two quotes in a row are one of the text, and the field goes on: "a""b" is read as a"b.
    if (at_ < text_.size() && text_[at_] == '"') {
      field.text += '"';
      ++at_;
      continue;
    }
    if (!AtLineEnd() && text_[at_] != separator_) {
      record.badQuoting = "Text nach dem schließenden Anführungszeichen";
      while (!AtLineEnd()) ++at_;
    }
    return field;
  }
}

bool CsvRecords::Next(CsvRecord& record) {
  while (at_ < text_.size() && text_[at_] == '#') SkipLine();
  if (at_ >= text_.size()) return false;
  // The record's fields keep their room from one record to the next.
  const size_t room = record.fields.size();
  record.fields.clear();
  record.fields.reserve(room);
  record.offset = at_;
  record.badQuoting = nullptr;
  for (;;) {
    const bool quoted = text_[at_] == '"';
    record.fields.push_back(quoted ? Quoted(record) : Unquoted());
    if (at_ < text_.size() && text_[at_] == separator_) {
      ++at_;
      // A separator that ends the text still has an empty field after it: "a;" gives two fields.
      // Another turn of the loop would read text_[at_] past the end.
      if (at_ < text_.size()) continue;
      record.fields.emplace_back();
      record.fields.back().offset = at_;
    }
    SkipLineEnd();
    return true;
  }
}

}  // namespace lexomat
