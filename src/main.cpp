// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/lexomat.h"
#include "host/command_printer.h"
#include "host/conversion_files.h"
#include "host/curses_terminal.h"
#include "host/delivered_files.h"
#include "host/host_file_system.h"
#include "host/host_folder.h"
#include "host/host_memory.h"
#include "host/spool_printer.h"
#include "host/system_timer.h"
#include "host/terminal.h"
#include "host/terminal_keyboard.h"
#include "host/terminal_locale.h"
#include "wordlist/word_list_files.h"

using namespace lexomat;

namespace {

constexpr int kWrongUsage = 2;

// The title and the help the program needs on its drive; an installed program brings
// them along.
const std::vector<std::string> kNeededFiles = {"LEXOMAT2.1ST", "LEXOMAT2.HLP"};

// A usage error: one line of reason, then the way to the usage.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "lexomat2: %s\n%s", problem.c_str(), UsageHint().c_str());
  return kWrongUsage;
}

// Every message on stderr begins with the program's name, as in any GNU program.
int Refuse(const std::string& why) {
  std::fprintf(stderr, "lexomat2: %s\n", why.c_str());
  return 1;
}

// The shell command that takes the printouts: --printer, else LEXOMAT2_PRINTER;
// empty for none.
std::string PrinterCommand(const CommandLine& line) {
  if (!line.printer.empty()) return line.printer;
  const char* fromEnvironment = std::getenv("LEXOMAT2_PRINTER");
  return fromEnvironment == nullptr ? "" : fromEnvironment;
}

// The PC's code page: --codepage, else LEXOMAT2_CODEPAGE, else 437; 0 when the
// variable names none offered.
int ChosenCodePage(const CommandLine& line) {
  if (line.codePage != 0) return line.codePage;
  const char* fromEnvironment = std::getenv("LEXOMAT2_CODEPAGE");
  if (fromEnvironment == nullptr || *fromEnvironment == '\0') return 437;
  return OfferedCodePage(fromEnvironment).value_or(0);
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  HostConversionFiles hostFiles;
  const int codePageNumber =
      line.action == CommandLine::Action::kWrong ? 437 : ChosenCodePage(line);
  if (codePageNumber == 0) {
    return Usage("LEXOMAT2_CODEPAGE: " + NoCodePage(std::getenv("LEXOMAT2_CODEPAGE")));
  }
  const std::optional<CodePage> codePage = CodePage::Load(codePageNumber);
  if (!codePage) {
    return Refuse("Codepage " + std::to_string(codePageNumber) +
                  ": die C-Bibliothek kann sie nicht umsetzen (iconv)");
  }
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::fputs(VersionText(LEXOMAT_VERSION).c_str(), stdout);
      return 0;
    case CommandLine::Action::kExport:
      return ExportWordList(hostFiles, line.vocabulary, line.text, *codePage, std::cerr);
    case CommandLine::Action::kImport:
      return ImportWordList(hostFiles, line.text, line.vocabulary,
                            ImportOptions{line.language, line.merge, line.force, line.skipBad},
                            *codePage, std::cerr);
    case CommandLine::Action::kWrong:
      return Usage(line.problem);
    case CommandLine::Action::kRun:
      break;
  }
  const std::string folder = line.folder.empty() ? WorkingFolder() : line.folder;
  if (!IsHostFolder(folder)) return Usage("kein Ordner: " + folder);

  KeepFreedMemory();
  if (!UseUtf8Locale()) return Refuse("braucht eine UTF-8-Umgebung (zum Beispiel LANG=C.UTF-8)");
  if (!RunsInATerminal()) {
    return Refuse("braucht ein Terminal: Eingabe und Ausgabe dürfen nicht umgeleitet sein");
  }
  const std::string delivered = DeliveredFilesFolder(LEXOMAT_DELIVERED_FROM_PROGRAM);
  if (!delivered.empty()) CopyMissingFiles(delivered, folder, kNeededFiles);
  // Drive C: is the folder; the printer spools there, unless a printer command takes
  // the printouts (and spools there only what it fails on).
  HostFileSystem files(folder, nullptr, *codePage);
  SpoolPrinter spool(files, "C:\\LPT1.PRN");

  CursesTerminal curses;
  if (!curses.Opened()) return Refuse(curses.Problem());
  Terminal terminal(curses.Display(), curses.Input(), *codePage);
  TextScreen screen(terminal.Monochrome());
  terminal.Show(screen);
  TerminalKeyboard keyboard(terminal,
                            TerminalKeys{curses.BackspaceByte(), curses.IsLinuxConsole(),
                                         EscapeDelay(std::getenv("ESCDELAY"))},
                            *codePage);
  // The printer command works while the keys stay answered, so it gets the keyboard.
  const std::string command = PrinterCommand(line);
  std::optional<CommandPrinter> commandPrinter;
  if (!command.empty()) commandPrinter.emplace(command, spool, keyboard);
  PrinterPort& printer = commandPrinter ? static_cast<PrinterPort&>(*commandPrinter) : spool;
  SystemTimer timer(&terminal);
  RandomGenerator random;
  AccountedHeap heap;
  Pc pc{screen, keyboard, timer, random, heap, files, printer, *codePage};

  RunState run(heap, *codePage);
  int exitCode = RunLexomat(pc, run);
  terminal.Present();
  return exitCode;
}
