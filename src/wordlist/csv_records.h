// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lexomat {

// The records of a text of separated fields, as Anki and spreadsheets write them: a
// record ends at a line end (LF, CR LF or CR); a field that begins with a double quote
// runs to the next lone one and may hold the separator, line ends and quotes written
// twice. A record that begins with "#" is a comment and passed over.

struct CsvField {
  std::string text;  // without the quotes; a quote written twice is one
  bool quoted = false;
  size_t offset = 0;  // where the text begins in the whole
};

struct CsvRecord {
  std::vector<CsvField> fields;
  size_t offset = 0;  // where the record begins
  // Set where the quotes are wrong: a quote never closed, or text after a closing one.
  const char* badQuoting = nullptr;
};

class CsvRecords {
 public:
  CsvRecords(std::string_view text, size_t from, char separator)
      : text_(text), at_(from), separator_(separator) {}

  // The next record that is no comment; false at the end of the text.
  bool Next(CsvRecord& record);

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();
  void SkipLine();
  CsvField Unquoted();
  CsvField Quoted(CsvRecord& record);

  std::string_view text_;
  size_t at_;
  char separator_;
};

}  // namespace lexomat
