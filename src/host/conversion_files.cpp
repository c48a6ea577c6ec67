// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/conversion_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "host/descriptor_io.h"
#include "host/host_text_files.h"
#include "host/signal_action.h"

namespace lexomat {

TextReader HostConversionFiles::OpenText(const std::string& path, int& why) {
  // Cleared first, so that an error left by an earlier call cannot pass for this one's reason.
  errno = 0;
  TextReader file = OpenHostText(path);
  why = errno;
  return file;
}

TextWriter HostConversionFiles::CreateText(const std::string& path) { return CreateHostText(path); }

bool HostConversionFiles::Exists(const std::string& path) {
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

ConversionFiles::Whole HostConversionFiles::ReadWhole(const std::string& path, size_t limit) {
  Whole whole;
  const int fd = path == "-" ? streams_.input : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // Opening a folder read-only succeeds, so it is caught here and reported as EISDIR.
  const bool folder = fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  if (fd < 0 || folder) {
    whole.error = folder ? EISDIR : errno;
    if (fd >= 0 && fd != streams_.input) close(fd);
    return whole;
  }
  whole.opened = true;
  if (S_ISREG(st.st_mode)) whole.text.reserve(std::min(static_cast<size_t>(st.st_size), limit) + 1);
  std::array<char, 65536> block;
  ssize_t got = 0;
  // Reading stops once the text is longer than the limit, by up to one block: with a limit of
  // 100000, two full reads end it at 131072 bytes. An interrupted read is repeated.
  while (whole.text.size() <= limit &&
         ((got = read(fd, block.data(), block.size())) > 0 || (got < 0 && errno == EINTR))) {
    if (got > 0) whole.text.append(block.data(), static_cast<size_t>(got));
  }
  if (got < 0) whole.error = errno;
  if (fd != streams_.input) close(fd);
  return whole;
}

int HostConversionFiles::WriteStandardOutput(std::string_view bytes) {
  // With SIGPIPE ignored, a reader that has gone away yields EPIPE as the result instead of ending
  // the program.
  const SignalActionForAWhile brokenPipeIgnored(SIGPIPE, SIG_IGN);
  return WriteAll(streams_.output, bytes) ? 0 : errno;
}

}  // namespace lexomat
