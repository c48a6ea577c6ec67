// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace lexomat {
namespace {

const std::string kIdentifier = "SPDX-License-Identifier: GPL-3.0-or-later";

// The files git tracks in the source tree; empty where it is no git checkout.
std::vector<std::string> TrackedFiles(const std::string& root) {
  std::vector<std::string> files;
  FILE* list = popen(("git -C '" + root + "' ls-files 2>/dev/null").c_str(), "r");
  if (list == nullptr) return files;
  std::array<char, 4096> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), list) != nullptr) {
    std::string name = line.data();
    if (!name.empty() && name.back() == '\n') name.pop_back();
    files.push_back(name);
  }
  pclose(list);
  return files;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every source file names its licence in its first line, after a "#!" line where it
// has one: C++ with "//", shell scripts, makefiles and CMake with "#".
TEST(Licence, EverySourceFileCarriesItsIdentifier) {
  const std::string root = std::string(LEXOMAT_DATA_DIR) + "/..";
  const std::vector<std::string> files = TrackedFiles(root);
  if (files.empty()) GTEST_SKIP() << "no git checkout: the tracked files are unknown";
  int checked = 0;
  for (const std::string& name : files) {
    if (name.starts_with("fuzz/corpus/")) continue;  // inputs, not sources
    std::ifstream file(root + "/" + name);
    std::string first;
    std::getline(file, first);
    const bool cpp = EndsWith(name, ".cpp") || EndsWith(name, ".h");
    const bool script = first.starts_with("#!");
    if (!cpp && !script && !EndsWith(name, ".sh") && !EndsWith(name, "CMakeLists.txt") &&
        !EndsWith(name, ".cmake")) {
      continue;
    }
    std::string identifying = first;
    if (script) std::getline(file, identifying);
    EXPECT_EQ(identifying, (cpp ? "// " : "# ") + kIdentifier) << name;
    ++checked;
  }
  EXPECT_GT(checked, 250) << "the sources were not found";
}

}  // namespace
}  // namespace lexomat
