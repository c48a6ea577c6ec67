// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "host/host_file_system.h"
#include "pc/printer_port.h"

namespace lexomat {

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
  SpoolPrinter(HostFileSystem& files, Text spoolFile)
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

  HostFileSystem& files_;
  Text spoolFile_;
  AppendedFile file_;
  std::string pending_;
};

}  // namespace lexomat
