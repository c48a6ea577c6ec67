// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "pc/file_system.h"

namespace lexomat {

// What became of a printout once it was handed on.
enum class PrintoutOutcome {
  kPrinted,           // taken as it came; a write the printer refused has said so already
  kSpooledInstead,    // the printer command failed; the printout went to the spool file
  kLost,              // the printer command failed and the spool file did not take it either
  kCancelled,         // the user ended the printer command; the printout went to the spool file
  kCancelledAndLost,  // the same, and the spool file did not take it either
  kSilent,            // the printer command took nothing for too long and was ended; spooled
  kSilentAndLost,     // the same, and the spool file did not take it either
};

// LPT1, a byte channel: every byte passes unchanged and each write reports whether
// the printer took it. A printout ends with EndPrintout, which hands it on.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual bool Write(uint8_t byte) = 0;
  // The printout is over, complete or broken off.
  virtual PrintoutOutcome EndPrintout() = 0;
  // True where EndPrintout may take a while (a printer command at work), during which
  // Esc ends it.
  virtual bool TakesItsTime() const { return false; }
};

// The real port: each printout is appended to the spool file C:\LPT1.PRN, opened
// through the file services, so a link never leads it off the drive. The file is opened by the
// first byte of a printout and closed at its end, so no empty file appears before anything is
// printed, a printout after the file was deleted or moved lands in a new one, and a printer that
// was not ready (the name a directory or a FIFO, a read-only file, a full disk) is ready again once
// the cause is gone. Lines, sheets and the ready test's backspace go to the disk at once, so a
// write that fails is seen when it happens. Before each of them the file is proved still
// on the drive where it was opened: a file (or its folder) moved away meanwhile, even
// off the drive, gets nothing more; the printer is then not ready, and the next write
// opens C:\LPT1.PRN anew.
class SpoolPrinter : public PrinterPort {
 public:
  SpoolPrinter(FileSystem& files, Text spoolFile)
      : files_(files), spoolFile_(std::move(spoolFile)) {}
  ~SpoolPrinter() override;
  SpoolPrinter(const SpoolPrinter&) = delete;
  SpoolPrinter& operator=(const SpoolPrinter&) = delete;
  bool Write(uint8_t byte) override;
  PrintoutOutcome EndPrintout() override;

 private:
  bool Open();
  bool Flush();
  void Close();

  FileSystem& files_;
  Text spoolFile_;
  AppendedFile file_;
  std::string pending_;
};

}  // namespace lexomat
