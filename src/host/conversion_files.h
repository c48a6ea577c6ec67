// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

#include "wordlist/word_list_files.h"

namespace lexomat {

// Where the conversions read and write when "-" is named.
struct StandardStreams {
  int input = 0;
  int output = 1;
};

// The conversions' files on the host: any path the user names, outside every drive
// of the PC.
class HostConversionFiles : public ConversionFiles {
 public:
  explicit HostConversionFiles(StandardStreams streams = {}) : streams_(streams) {}
  TextReader OpenText(const std::string& path, int& why) override;
  TextWriter CreateText(const std::string& path) override;
  bool Exists(const std::string& path) override;
  Whole ReadWhole(const std::string& path, size_t limit) override;
  int WriteStandardOutput(std::string_view bytes) override;

 private:
  StandardStreams streams_;
};

}  // namespace lexomat
