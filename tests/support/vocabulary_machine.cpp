// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/vocabulary_machine.h"

#include <gtest/gtest.h>

#include "files/vocabulary_file.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat::testing {

VocabularyMachine::VocabularyMachine(int64_t heapSize) : t(heapSize) {
  run.startDirectory = "C:\\";
}

void VocabularyMachine::Add(std::string_view word,
                            std::initializer_list<std::string_view> meanings) {
  InsertWord(t.heap, run.list, run.entryCount, Cp437(word));
  for (std::string_view m : meanings) AddMeaning(t.heap, run.list, Cp437(m));
}

void VocabularyMachine::Fields(std::string_view f1, std::string_view f2, std::string_view f3) {
  SetExtraFields(t.heap, *run.list.current, Cp437(f1), Cp437(f2), Cp437(f3));
}

bool VocabularyMachine::Read(const std::string& path) {
  return t.Run([&] { ReadVocabularyFile(t.pc, run, run.list, Cp437(path)); });
}

bool VocabularyMachine::Write(const std::string& path) {
  return t.Run([&] { WriteVocabularyFile(t.pc, run, run.list, Cp437(path)); });
}

std::string VocabularyMachine::Message() const {
  if (t.timer.Delayed() == 0) return "";
  EXPECT_EQ(t.timer.Delayed(), 3000);
  const std::string row = t.TextAt(2, 13, 78);
  const size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
  return first == std::string::npos ? "" : row.substr(first, last - first + 1);
}

}  // namespace lexomat::testing
