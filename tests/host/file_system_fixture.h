// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "host/host_file_system.h"
#include "support/memory_disk.h"
#include "support/memory_limit.h"
#include "support/sanitizer.h"
#include "testing/test_disk.h"

namespace lexomat::testing {

namespace fs = std::filesystem;

// Whether a name is one the PC could hold: 1-8 name characters, an optional dot
// and 1-3 extension characters, all of them allowed in DOS names.
inline bool IsValid83(const Text& name) {
  size_t dot = name.find('.');
  // Without a dot, find gives npos and min falls back to the whole length: "README" counts 6,
  // while ".TXT" counts 0 and is refused.
  size_t nameLength = std::min(dot, name.size());
  if (nameLength < 1 || nameLength > 8) return false;
  // A dot must be followed by something, so "NEU." is refused here.
  if (dot != Text::npos && (name.size() - dot - 1 < 1 || name.size() - dot - 1 > 3)) {
    return false;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // Only the first dot is passed over. In "A.B.C" the extension is 3 long and gets this far, but
    // its second dot then fails the character check.
    if (i == dot) continue;
    // Small ASCII letters fail, so a listed name has to be in upper case already; bytes from 128
    // up pass unexamined.
    bool ok =
        c >= 128 || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

inline std::vector<Text> Names(const std::vector<DirectoryEntry>& entries) {
  std::vector<Text> names;
  for (const DirectoryEntry& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

class FileSystemTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration: root_ must exist before files_ is given
  // it, and disk_ before its address is passed on.
  FileSystemTest() : root_(MakeRoot()), files_(root_, &disk_) {}
  ~FileSystemTest() override {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_, ignored);
  }

  static std::string MakeRoot() {
    // mkdtemp writes the final name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/lexomat-fs-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    return made ? made : "/nonexistent";
  }

  std::string Host(const std::string& relative) const { return root_ + "/" + relative; }
  void Put(const std::string& relative, const std::string& bytes) const {
    // The stream is a temporary: it is closed at the end of the statement, so the bytes can be
    // read back once Put returns. An existing file is emptied first.
    std::ofstream(Host(relative), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void MkDir(const std::string& relative) const { fs::create_directory(Host(relative)); }
  // Everything in a host folder, temporary files too.
  std::vector<std::string> HostNames(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Host(relative))) {
      names.push_back(e.path().filename().string());
    }
    // The iterator's order is unspecified. Sorting is by bytes: capitals, then small letters, then
    // UTF-8 letters such as Ü.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<Text> Found(const Text& pattern, uint8_t mask = FileAttr::Any) const {
    return Names(files_.Search(pattern, mask));
  }

  std::string root_;
  TestDisk disk_;
  HostFileSystem files_;
};

}  // namespace lexomat::testing
