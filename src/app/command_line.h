#pragma once
#include <string>
#include <vector>

namespace lexomat {

// What the command line asks for: `lexomat2 [--printer BEFEHL] [ORDNER]`, `--help`, `--version`,
// `--export VOKDATEI [TEXTDATEI]`, `--import TEXTDATEI VOKDATEI [--language NAME]`.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kExport, kImport, kWrong };

  Action action = Action::kRun;
  std::string folder;      // the folder that is drive C:; empty for the current one
  std::string printer;     // the shell command that takes each printout; empty: none
  std::string vocabulary;  // --export and --import: the vocabulary file
  std::string text;        // --export (may be empty: standard output), --import
  std::string language;    // --import --language
  std::string problem;     // with kWrong: what is wrong, in German
};

// Reads the arguments after the program's name. "--" ends the options, so that a
// folder whose name begins with "-" can be named.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The short German usage that --help prints.
std::string UsageText();

}  // namespace lexomat
