// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "pc/keyboard.h"
#include "pc/printer_port.h"

namespace lexomat {

// A printer command that takes nothing of its printout for this long (or, having taken
// all of it, does not end) is ended as a command that hangs.
constexpr int kPrinterSilenceSeconds = 60;

// A real printer behind a shell command (`lp -o raw`, say). Each printout is collected
// and, at its end, handed as one job to `sh -c COMMAND` on its standard input, byte for
// byte as the spool file would get it. The keys stay answered while the command works:
// Esc ends it, and so does a silence of `silenceSeconds`. Where the command cannot be
// started, ends with a failure or is ended, the printout goes to the fallback port, the
// spool file, so nothing printed is lost.
class CommandPrinter : public PrinterPort {
 public:
  CommandPrinter(std::string command, PrinterPort& fallback, Keyboard& keyboard,
                 int silenceSeconds = kPrinterSilenceSeconds)
      : command_(std::move(command)),
        fallback_(fallback),
        keyboard_(keyboard),
        silenceSeconds_(silenceSeconds) {}
  bool Write(uint8_t byte) override;
  PrintoutOutcome EndPrintout() override;
  bool TakesItsTime() const override { return true; }

 private:
  bool Spool();

  std::string command_;
  PrinterPort& fallback_;
  Keyboard& keyboard_;
  int silenceSeconds_;
  std::string printout_;
};

// How a printer command's job came to its end.
enum class JobEnd {
  kSucceeded,  // exit status 0
  kFailed,     // not started, another exit status, or killed by a signal
  kCancelled,  // Esc ended it
  kSilent,     // it took nothing for silenceSeconds and was ended
};

// Runs `sh -c command` with the input on its standard input while the keys stay
// answered, and waits for its end. The command runs in a session of its own, away from
// the program's terminal, with its output and errors discarded: nothing it says can
// disturb the screen, and nothing it asks can wait for an answer. When it ends, is
// cancelled or falls silent, its whole process group is ended with it, so nothing it
// started is left running.
JobEnd RunWithInput(const std::string& command, const std::string& input, Keyboard& keyboard,
                    int silenceSeconds = kPrinterSilenceSeconds);

// Ends the process group of a printer command that is at work; safe inside a signal
// handler. The program calls it on every way out while a command may run.
void EndStartedCommands();

}  // namespace lexomat
