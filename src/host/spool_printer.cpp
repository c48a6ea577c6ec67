// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/spool_printer.h"

#include <unistd.h>

#include <cerrno>

namespace lexomat {
namespace {

// Bytes after which what the printer took so far goes to the disk: a line end, a
// sheet end, and the backspace of the ready test.
bool EndsAStep(uint8_t byte) { return byte == '\n' || byte == '\f' || byte == '\b'; }

}  // namespace

SpoolPrinter::~SpoolPrinter() { Close(); }

// A printer file that is no plain file (a FIFO, a device, a directory) or whose owner
// may not write it is a printer that is not ready; it is never waited on.
bool SpoolPrinter::Open() {
  file_ = files_.OpenToAppend(spoolFile_);
  return file_.IsOpen();
}

bool SpoolPrinter::Flush() {
  if (!file_.StillOnDrive()) {
    Close();  // the file is no longer the drive's: nothing more goes to it
    return false;
  }
  size_t done = 0;
  while (done < pending_.size()) {
    ssize_t n = write(file_.Fd(), pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      pending_.clear();  // what the printer did not take is not printed later
      return false;
    }
    done += static_cast<size_t>(n);
  }
  pending_.clear();
  return true;
}

void SpoolPrinter::Close() {
  file_.Close();
  pending_.clear();
}

bool SpoolPrinter::Write(uint8_t byte) {
  if (!file_.IsOpen() && !Open()) return false;
  pending_.push_back(static_cast<char>(byte));
  if (!EndsAStep(byte)) return true;
  return Flush();
}

PrintoutOutcome SpoolPrinter::EndPrintout() {
  if (file_.IsOpen()) Flush();
  Close();
  return PrintoutOutcome::kPrinted;
}

}  // namespace lexomat
