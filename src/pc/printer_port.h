// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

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

}  // namespace lexomat
