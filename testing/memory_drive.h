// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pc/code_page.h"
#include "pc/file_system.h"

namespace lexomat {

// Drive C: in memory, for tests and fuzz targets that touch no file: folders and
// files by their full paths below C:\ in canonical form ("VOK\\LATEIN.VOK"), no
// attributes, no links, and a free space the test sets, less what the files hold.
class MemoryDrive : public FileSystem {
 public:
  // An empty drive whose names the code page puts in upper case; the code page must
  // outlive the drive.
  explicit MemoryDrive(const CodePage& page) : page_(&page) {}
  MemoryDrive() : MemoryDrive(CodePage::Pc437()) {}
  // The files and folders of another drive, seen under that code page.
  MemoryDrive(MemoryDrive contents, const CodePage& page) : MemoryDrive(std::move(contents)) {
    page_ = &page;
  }

  // Puts a file (its folders made on the way); the path is a DOS path from C:\.
  void Put(const Text& path, std::string bytes);
  // A file's bytes; nothing when there is no such file.
  std::optional<std::string> Get(const Text& path) const;
  // The free bytes of an empty drive.
  void SetCapacity(int64_t bytes) { capacity_ = bytes; }

  Text CurrentDirectory() const override;
  bool ChangeDirectory(const Text& path) override;
  int32_t FreeSpace() const override;
  int32_t FreeSpace(const Text& path) const override;
  std::vector<DirectoryEntry> Search(const Text& pattern, uint8_t attributeMask) const override;
  TextReader OpenText(const Text& path) const override;
  TextWriter CreateText(const Text& path) override;
  std::optional<std::string> ReadRecord(const Text& path, size_t recordSize) const override;
  bool WriteRecord(const Text& path, const std::string& record, bool* noRoom) override;
  bool CanOpenForWriting(const Text& path) const override;
  bool CanRemove(const Text& path) const override;
  bool Delete(const Text& path) override;
  bool Exists(const Text& path) const override;

 private:
  // The canonical full path of a file name, with its folder there; nothing else.
  std::optional<Text> FileKey(const Text& path) const;
  int64_t Used() const;

  const CodePage* page_;
  std::map<Text, std::string> files_;
  std::set<Text> folders_{Text()};  // the root is the empty path
  std::vector<Text> current_;
  int64_t capacity_ = int64_t{1} << 30;
};

}  // namespace lexomat
