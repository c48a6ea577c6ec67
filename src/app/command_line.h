// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lexomat {

// What the command line asks for: `lexomat2 [--printer BEFEHL] [ORDNER]`, `--help`,
// `--version`, `--export VOKDATEI [LISTE]`, `--import LISTE VOKDATEI [--language NAME]
// [--merge | --force] [--skip-bad]`, each with `--codepage N`. Options may stand before or after
// the operands, long ones shortened to any unique beginning and given their value as `--opt=value`;
// "--" ends the options.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kExport, kImport, kWrong };

  Action action = Action::kRun;
  std::string folder;      // the folder that is drive C:; empty for the current one
  std::string printer;     // the shell command that takes each printout; empty: none
  std::string vocabulary;  // --export and --import: the vocabulary file
  std::string text;        // --export (may be empty: standard output), --import: the list
  std::string language;    // --import --language
  bool merge = false;      // --import --merge
  bool force = false;      // --import --force
  bool skipBad = false;    // --import --skip-bad
  int codePage = 0;        // --codepage: one of those offered; 0 when not given
  std::string problem;     // with kWrong: what is wrong, in German
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The code page a text names ("852"): one of those offered; nothing for any other text.
std::optional<int> OfferedCodePage(const std::string& text);

// Why a text names no code page offered, for a usage error.
std::string NoCodePage(const std::string& text);

// The short German usage that --help prints: every option and where bugs go.
std::string UsageText();

// The line that follows the one line of reason of a usage error.
std::string UsageHint();

// What --version prints, in the GNU form: name and version, copyright, the licence.
std::string VersionText(const std::string& version);

}  // namespace lexomat
