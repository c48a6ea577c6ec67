#include "platform/host_text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

#include "platform/host_folder.h"
#include "platform/temp_files.h"

namespace lexomat {

TextReader OpenHostText(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return TextReader();
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return TextReader();
  }
  return TextReader::OfDescriptor(fd);
}

TextWriter CreateHostText(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return TextWriter();
  std::optional<HostFolder> folder = HostFolder::OpenRoot(folderPath);
  if (!folder) return TextWriter();
  struct stat old;
  const bool replacing = fstatat(folder->Fd(), name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string temp = TempName(attempt);
    const int fd = openat(folder->Fd(), temp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (replacing) fchmod(fd, old.st_mode & 07777);
      return TextWriter(std::move(*folder), std::move(temp), fd, name, std::make_shared<int64_t>(0),
                        nullptr);
    }
    if (errno != EEXIST) break;
  }
  return TextWriter();
}

}  // namespace lexomat
