// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "state/run_state.h"
#include "support/test_pc.h"

namespace lexomat::testing {

// A test PC with a run whose start directory is C:\ , for loading and saving
// vocabulary files; the vocabulary goes with it.
struct VocabularyMachine {
  explicit VocabularyMachine(int64_t heapSize = AccountedHeap::kProgramSize);
  VocabularyMachine(const VocabularyMachine&) = delete;
  VocabularyMachine& operator=(const VocabularyMachine&) = delete;

  // Adds a word with its meanings; Fields gives the word added last its extra fields.
  void Add(std::string_view word, std::initializer_list<std::string_view> meanings);
  void Fields(std::string_view f1, std::string_view f2, std::string_view f3);
  // Reads or writes the file as the file commands do; true when that returned.
  bool Read(const std::string& path);
  bool Write(const std::string& path);
  // The message on the message screen, once shown with its pause; empty when none was.
  std::string Message() const;
  std::string Preferences() const { return t.folder.Read("LEXOMAT2.PRE"); }

  TestPc t;
  RunState run{t.heap, t.codePage};
};

}  // namespace lexomat::testing
