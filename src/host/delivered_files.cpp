// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/delivered_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

#include "host/descriptor_io.h"

namespace lexomat {
namespace {

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string program(path, static_cast<size_t>(n));
  const size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

bool CopyBytes(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(out, std::string_view(buffer, static_cast<size_t>(n)))) return false;
  }
}

// True when the folder holds an entry of the name in any letter case: the drive shows
// `lexomat2.hlp` as LEXOMAT2.HLP, so a copy beside it would be a second file of one
// DOS name.
bool HasNameInAnyCase(int folder, const std::string& name) {
  const int listingFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listingFd < 0) return true;  // what cannot be seen may be there
  DIR* listing = fdopendir(listingFd);
  if (listing == nullptr) {
    close(listingFd);
    return true;
  }
  bool found = false;
  while (const dirent* entry = readdir(listing)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = true;
      break;
    }
  }
  closedir(listing);
  return found;
}

// O_EXCL: a file that is there, or appears meanwhile, is never written over.
void CopyIfMissing(const std::string& source, int folder, const std::string& name) {
  if (HasNameInAnyCase(folder, name)) return;
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return;
  }
  const int out =
      openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return;
  }
  const bool copied = CopyBytes(in, out);
  close(in);
  if (close(out) != 0 || !copied) unlinkat(folder, name.c_str(), 0);
}

}  // namespace

std::string DeliveredFilesFolder(const std::string& relativeToProgram) {
  const std::string programFolder = ProgramFolder();
  if (programFolder.empty()) return std::string();
  const std::string folder = programFolder + "/" + relativeToProgram;
  return IsHostFolder(folder) ? folder : std::string();
}

void CopyMissingFiles(const std::string& from, const std::string& to,
                      const std::vector<std::string>& names) {
  const int folder = open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  // A folder without its owner's write permission is write-protected, for the program
  // as for the user, even when it runs as root.
  struct stat st;
  if (fstat(folder, &st) == 0 && (st.st_mode & S_IWUSR) != 0) {
    for (const std::string& name : names)
      CopyIfMissing(std::string(from).append("/").append(name), folder, name);
  }
  close(folder);
}

bool IsHostFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace lexomat
