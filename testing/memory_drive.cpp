// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/memory_drive.h"

#include <algorithm>
#include <utility>

#include "pc/dos_names.h"

namespace lexomat {
namespace {

constexpr int64_t kMaxFreeSpace = 2147483647;

Text Joined(const std::vector<Text>& components, size_t count) {
  Text joined;
  for (size_t i = 0; i < count; ++i) joined += (i == 0 ? "" : "\\") + components[i];
  return joined;
}

Text Joined(const std::vector<Text>& components) { return Joined(components, components.size()); }

// The folder a full path names and the name in it, split at the last backslash.
std::pair<Text, Text> FolderAndName(const Text& key) {
  const size_t slash = key.rfind('\\');
  if (slash == Text::npos) return {Text(), key};
  return {key.substr(0, slash), key.substr(slash + 1)};
}

}  // namespace

std::optional<Text> MemoryDrive::FileKey(const Text& path) const {
  const std::optional<DosPath> parsed = ParsePath(path, current_, *page_);
  if (!parsed || !parsed->endsInName) return std::nullopt;
  const Text key = Joined(parsed->components);
  if (!folders_.count(FolderAndName(key).first) || folders_.count(key)) return std::nullopt;
  return key;
}

int64_t MemoryDrive::Used() const {
  int64_t used = 0;
  for (const auto& [key, bytes] : files_) used += static_cast<int64_t>(bytes.size());
  return used;
}

void MemoryDrive::Put(const Text& path, std::string bytes) {
  const std::optional<DosPath> parsed = ParsePath(path, {}, *page_);
  if (!parsed || parsed->components.empty()) return;
  for (size_t n = 1; n < parsed->components.size(); ++n) {
    folders_.insert(Joined(parsed->components, n));
  }
  files_[Joined(parsed->components)] = std::move(bytes);
}

std::optional<std::string> MemoryDrive::Get(const Text& path) const {
  const std::optional<DosPath> parsed = ParsePath(path, {}, *page_);
  if (!parsed) return std::nullopt;
  const auto file = files_.find(Joined(parsed->components));
  if (file == files_.end()) return std::nullopt;
  return file->second;
}

Text MemoryDrive::CurrentDirectory() const { return "C:\\" + Joined(current_); }

bool MemoryDrive::ChangeDirectory(const Text& path) {
  const std::optional<DosPath> parsed = ParsePath(path, current_, *page_);
  if (!parsed || !folders_.count(Joined(parsed->components))) return false;
  current_ = parsed->components;
  return true;
}

int32_t MemoryDrive::FreeSpace() const {
  return static_cast<int32_t>(std::clamp<int64_t>(capacity_ - Used(), 0, kMaxFreeSpace));
}

int32_t MemoryDrive::FreeSpace(const Text&) const { return FreeSpace(); }

std::vector<DirectoryEntry> MemoryDrive::Search(const Text& pattern, uint8_t attributeMask) const {
  std::vector<DirectoryEntry> found;
  const SplitName split = SplitFileName(pattern);
  const std::optional<std::string> fcb = PatternFcb(split.name + split.extension, *page_);
  const std::optional<DosPath> folder =
      ParsePath(split.directory.empty() ? Text(".") : split.directory, current_, *page_);
  if (!fcb || !folder || !folders_.count(Joined(folder->components))) return found;
  const Text folderKey = Joined(folder->components);
  const bool folders = (attributeMask & FileAttr::Directory) != 0;
  if (folders && !folder->components.empty()) {
    for (const char* dots : {".", ".."}) {
      if (FcbMatches(*fcb, FcbForm(dots))) found.push_back({dots, FileAttr::Directory});
    }
  }
  auto offer = [&](const Text& key, uint8_t attributes) {
    const auto [in, name] = FolderAndName(key);
    if (in == folderKey && !name.empty() && FcbMatches(*fcb, FcbForm(name))) {
      found.push_back({name, attributes});
    }
  };
  if (folders) {
    for (const Text& key : folders_) offer(key, FileAttr::Directory);
  }
  for (const auto& [key, bytes] : files_) offer(key, FileAttr::Archive);
  return found;
}

TextReader MemoryDrive::OpenText(const Text& path) const {
  const std::optional<Text> key = FileKey(path);
  const auto file = key ? files_.find(*key) : files_.end();
  if (file == files_.end()) return TextReader();
  return TextReader::OfText(file->second);
}

namespace {

// A file written in memory, taking its place on the drive when committed.
class MemoryFile : public ByteSink {
 public:
  MemoryFile(std::map<Text, std::string>& files, Text key, int32_t freeAtStart)
      : files_(files), key_(std::move(key)), freeAtStart_(freeAtStart) {}
  bool Write(std::string_view bytes) override {
    if (finished_) return false;
    if (static_cast<int64_t>(written_.size() + bytes.size()) > freeAtStart_) {
      finished_ = noRoom_ = true;
      return false;
    }
    written_.append(bytes);
    return true;
  }
  bool Commit() override {
    if (finished_) return false;
    finished_ = true;
    files_[key_] = std::move(written_);
    return true;
  }
  bool Finished() const override { return finished_; }
  bool NoRoom() const override { return noRoom_; }
  int32_t FreeSpace() const override {
    return freeAtStart_ - static_cast<int32_t>(std::min<size_t>(written_.size(), kMaxFreeSpace));
  }

 private:
  std::map<Text, std::string>& files_;
  Text key_;
  int32_t freeAtStart_;
  std::string written_;
  bool finished_ = false;
  bool noRoom_ = false;
};

}  // namespace

TextWriter MemoryDrive::CreateText(const Text& path) {
  const std::optional<Text> key = FileKey(path);
  if (!key) return TextWriter();
  const auto old = files_.find(*key);
  const int64_t oldSize = old == files_.end() ? 0 : static_cast<int64_t>(old->second.size());
  const int32_t free =
      static_cast<int32_t>(std::clamp<int64_t>(capacity_ - Used() + oldSize, 0, kMaxFreeSpace));
  return TextWriter(std::make_unique<MemoryFile>(files_, *key, free));
}

std::optional<std::string> MemoryDrive::ReadRecord(const Text& path, size_t recordSize) const {
  const std::optional<Text> key = FileKey(path);
  const auto file = key ? files_.find(*key) : files_.end();
  if (file == files_.end() || file->second.size() < recordSize) return std::nullopt;
  return file->second.substr(0, recordSize);
}

bool MemoryDrive::WriteRecord(const Text& path, const std::string& record, bool* noRoom) {
  TextWriter file = CreateText(path);
  const bool written = file.IsOpen() && file.WriteBytes(record) && file.Commit();
  if (noRoom != nullptr) *noRoom = !written && file.NoRoom();
  return written;
}

bool MemoryDrive::CanOpenForWriting(const Text& path) const { return Exists(path); }

bool MemoryDrive::CanRemove(const Text& path) const { return Exists(path); }

bool MemoryDrive::Delete(const Text& path) {
  const std::optional<Text> key = FileKey(path);
  return key && files_.erase(*key) == 1;
}

bool MemoryDrive::Exists(const Text& path) const {
  const std::optional<Text> key = FileKey(path);
  return key && files_.count(*key) == 1;
}

}  // namespace lexomat
