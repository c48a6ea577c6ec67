// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

#include "host/host_folder.h"
#include "host/replacing_file.h"

namespace lexomat {
namespace {

// Opens text by host path or descriptor for reading, and prepares the replacing of a file. Both
// ways of reading end in a source that owns its descriptor and closes it when destroyed; writing
// checks the target, then leaves the temporary file and the rename to ReplacingFileOf.
class DescriptorSource : public ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;
  ~DescriptorSource() override { close(fd_); }
  size_t Read(char* buffer, size_t size) override {
    ssize_t n;
    do {
      n = read(fd_, buffer, size);
    } while (n < 0 && errno == EINTR);
    // A read error looks like the end of the text: both give 0.
    return n > 0 ? static_cast<size_t>(n) : 0;
  }

 private:
  int fd_;
};

}  // namespace

TextReader TextOfDescriptor(int fd) { return TextReader(std::make_unique<DescriptorSource>(fd)); }

TextReader OpenHostText(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; F_SETFL with 0
  // clears it again once fstat has shown a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return TextReader();
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return TextReader();
  }
  return TextOfDescriptor(fd);
}

TextWriter CreateHostText(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The slash stays with the folder, so "/a.txt" gives "/" and "a.txt"; "b/" leaves an empty name
  // and is refused.
  const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return TextWriter();
  std::optional<HostFolder> folder = HostFolder::OpenRoot(folderPath);
  if (!folder) return TextWriter();
  // Only a file is replaced: a FIFO, a device or a folder under that name stays.
  struct stat st;
  if (fstatat(folder->Fd(), name.c_str(), &st, 0) == 0 && !S_ISREG(st.st_mode)) {
    return TextWriter();
  }
  // Counting from 0 on each call is enough, as ReplacingFileOf moves on from names already taken.
  unsigned tempCounter = 0;
  return ReplacingFileOf(std::move(*folder), name, tempCounter, std::make_shared<int64_t>(0),
                         nullptr);
}

}  // namespace lexomat
