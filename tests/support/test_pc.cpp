// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_pc.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lexomat::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lexomat-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only entries must not keep their folder from going.
  for (auto& e : std::filesystem::recursive_directory_iterator(path_, ignored))
    std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary);
  out << bytes;
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempFolder::Read(const std::string& name) const { return ReadHostFile(File(name)); }

TestPc::~TestPc() {
  EXPECT_EQ(keyboard.Unreached(), 0u)
      << "the program ended before it reached every scripted key and check";
}

bool TestPc::Run(const std::function<void()>& procedure) {
  try {
    procedure();
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

std::string TestPc::TextAt(int column, int row, int length) const {
  std::string row_text;
  for (int c = column; c < column + length && c <= TextScreen::kColumns; ++c)
    AppendUtf8(row_text, Cp437ToUnicode(screen.CellAt(c, row).character));
  return row_text;
}

bool TestPc::Shows(const std::string& utf8) const {
  for (int row = 1; row <= TextScreen::kRows; ++row)
    if (Row(row).find(utf8) != std::string::npos) return true;
  return false;
}

}  // namespace lexomat::testing
