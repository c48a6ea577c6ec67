#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "platform/printer_port.h"

namespace lexomat {

// A real printer behind a shell command (`lp -o raw`, say). Each printout is collected
// and, at its end, handed as one job to `sh -c COMMAND` on its standard input, byte for
// byte as the spool file would get it. Where the command cannot be started or ends
// with a failure, the printout goes to the fallback port, the spool file, so nothing
// printed is lost.
class CommandPrinter : public PrinterPort {
 public:
  CommandPrinter(std::string command, PrinterPort& fallback)
      : command_(std::move(command)), fallback_(fallback) {}
  bool Write(uint8_t byte) override;
  PrintoutOutcome EndPrintout() override;

 private:
  PrintoutOutcome Spool();

  std::string command_;
  PrinterPort& fallback_;
  std::string printout_;
};

// Runs `sh -c command` with the input on its standard input and waits for it. The
// command runs in a session of its own, away from the program's terminal, with its
// output and errors discarded: nothing it says can disturb the screen, and nothing it
// asks can wait for an answer. True when it ended with exit status 0.
bool RunWithInput(const std::string& command, const std::string& input);

}  // namespace lexomat
