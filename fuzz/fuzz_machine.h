// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: the host folder that is drive C:, a machine of test
// devices around it, and the check that stops a run with its reason.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/pc.h"
#include "testing/test_machine.h"

namespace lexomat {

// The host folder that is drive C: for every input, made once and removed at exit.
// It lies in memory where the host has a memory file system, since the targets write
// their input there as a file for every run.
class DriveFolder {
 public:
  DriveFolder() {
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "lexomat-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    path_ = pattern;
  }
  ~DriveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

  // Writes the bytes as the named file, replacing what it held.
  void Write(const std::string& name, const uint8_t* data, size_t size) const {
    std::ofstream file(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

 private:
  std::string path_;
};

inline void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    abort();
  }
}

// A fresh PC on the drive folder with a scripted keyboard and virtual time.
using FuzzMachine = TestMachine;

// Runs a procedure that reads keys; a wait for a key the script lacks means the
// procedure asked for more keys than it should have.
template <typename Procedure>
void RunScripted(Procedure procedure, const char* what) {
  try {
    procedure();
  } catch (const ScriptEnded&) {
    Require(false, what);
  }
}

}  // namespace lexomat
