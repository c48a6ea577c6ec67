// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <getopt.h>

#include <cstddef>
#include <string>
#include <utility>

#include "pc/code_page.h"
#include "pc/word_wrap.h"

namespace lexomat {
namespace {

// Turns the words of a command line into one CommandLine value and builds the usage and version
// texts. ParseCommandLine lets getopt_long walk a copy of the words; Take stores each accepted
// option, while Refused, ValueRefused and Unknown phrase what went wrong. After the last option,
// WithOperands checks which options go together and gives the operands to their fields. The first
// error ends the parse through Wrong. getopt_long keeps its state in the globals optind, opterr,
// optopt and optarg, so two parses must not run at the same time.
enum Option : int {
  kHelpOption = 'h',
  // Long options without a letter are numbered from 256, above any one-byte character, so Unknown
  // can tell a letter in optopt from such an option.
  kVersionOption = 256,
  kPrinterOption,
  kExportOption,
  kImportOption,
  kLanguageOption,
  kMergeOption,
  kForceOption,
  kSkipBadOption,
  kCodePageOption,
};

// The null flag pointers make getopt_long return the last column as its result. The closing row of
// zeros marks the end of the table for it.
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"printer", required_argument, nullptr, kPrinterOption},
    {"export", no_argument, nullptr, kExportOption},
    {"import", no_argument, nullptr, kImportOption},
    {"language", required_argument, nullptr, kLanguageOption},
    {"merge", no_argument, nullptr, kMergeOption},
    {"force", no_argument, nullptr, kForceOption},
    {"skip-bad", no_argument, nullptr, kSkipBadOption},
    {"codepage", required_argument, nullptr, kCodePageOption},
    {nullptr, 0, nullptr, 0},
};

// Where bugs are reported; the manual page and the package name it too.
constexpr char kBugAddress[] = "maintainers@users.noreply.c-seed-fb051311.example";

// The code pages offered: "437, 737, …, 869".
std::string OfferedList() {
  std::string list;
  // The list is empty only before the first number, so the separator goes between numbers and not
  // in front.
  for (int number : CodePage::Offered())
    list += (list.empty() ? "" : ", ") + std::to_string(number);
  return list;
}

// A description in the usage's column for descriptions, wrapped to its width.
std::string Indented(const std::string& description) {
  // 14 blanks and 66 characters of text fill 80 columns. Each line brings its own line break, so
  // the text that UsageText adds after it starts on a new line.
  std::string lines;
  for (const std::string& line : WrapWords(description, 66))
    lines += std::string(14, ' ') + line + "\n";
  return lines;
}

// Starts from a fresh CommandLine, so options taken before the error do not reach the caller.
CommandLine Wrong(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::kWrong;
  line.problem = std::move(problem);
  return line;
}

// What an option that getopt_long refused was: unknown, ambiguous or lacking its value.
std::string Refused(const std::string& argument, int missingValue) {
  // missingValue is the code of the option that lacks its value, or 0 when no value was at issue;
  // any other code falls through to the unknown option.
  if (missingValue == kPrinterOption) return "--printer braucht einen Befehl";
  if (missingValue == kLanguageOption) return "--language braucht einen Namen";
  if (missingValue == kCodePageOption) return "--codepage braucht eine Nummer";
  return "unbekannte Option: " + argument;
}

// A long option without a value that got one.
std::string ValueRefused(int option) {
  for (const struct option& known : kOptions) {
    // The closing row has a null name, which must not be made into a string.
    if (known.name != nullptr && known.val == option) {
      return std::string("--") + known.name + " nimmt keinen Wert";
    }
  }
  return "unbekannte Option";
}

// What getopt_long refused with '?': an unknown option, a short option's letter (the
// word may hold more than one), or a long option known but given a value it does not
// take (--merge=ja). getopt_long names that option in optopt, as it names a short
// option's letter; an unknown long option leaves optopt 0.
std::string Unknown(const std::string& argument) {
  // This test has to come before the one for letters: --help=x leaves 'h' in optopt, which would
  // otherwise be reported as an unknown -h.
  if (argument.starts_with("--") && optopt != 0) return ValueRefused(optopt);
  // For -xy getopt_long is still inside the word when it refuses x, so argument is the word before
  // it. The message is therefore built from the letter and names -x.
  const bool shortOne = optopt > 0 && optopt < kVersionOption;
  return Refused(shortOne ? std::string("-") + static_cast<char>(optopt) : argument, 0);
}

// Takes one option; false when the option is refused.
bool Take(int option, CommandLine& line) {
  switch (option) {
    case kPrinterOption:
      line.printer = optarg;
      // An empty command is refused, and ParseCommandLine then reports it just like a missing one.
      return !line.printer.empty();
    case kExportOption:
    case kImportOption: {
      const auto action =
          option == kExportOption ? CommandLine::Action::kExport : CommandLine::Action::kImport;
      // kRun means that neither was chosen yet. Repeating the same option is accepted; --export
      // after --import, or the reverse, is refused.
      if (line.action != CommandLine::Action::kRun && line.action != action) return false;
      line.action = action;
      return true;
    }
    case kLanguageOption:
      // An empty name is accepted here, and WithOperands treats it as not given.
      line.language = optarg;
      return true;
    case kMergeOption:
      line.merge = true;
      return true;
    case kForceOption:
      line.force = true;
      return true;
    case kSkipBadOption:
      line.skipBad = true;
      return true;
    case kCodePageOption: {
      const std::optional<int> page = OfferedCodePage(optarg);
      // A page that is not offered leaves 0, the value for none given, and refuses the option;
      // optarg still holds the text for the message.
      line.codePage = page.value_or(0);
      return page.has_value();
    }
    default:
      return false;
  }
}

// Runs once all options are read, so the order in which they stood does not matter. Conflicts
// between options are reported before a wrong number of operands.
CommandLine WithOperands(CommandLine line, const std::vector<std::string>& operands) {
  using Action = CommandLine::Action;
  const bool importing = line.action == Action::kImport;
  if (!importing && (line.merge || line.force || line.skipBad || !line.language.empty())) {
    return Wrong("--language, --merge, --force und --skip-bad gehören zu --import");
  }
  if (line.merge && line.force) return Wrong("--merge und --force schließen einander aus");
  if (line.action != Action::kRun && !line.printer.empty()) {
    return Wrong("--printer gehört nicht zu --export und --import");
  }
  if (line.action == Action::kExport) {
    if (operands.empty() || operands.size() > 2) return Wrong("--export braucht VOKDATEI [LISTE]");
    line.vocabulary = operands[0];
    if (operands.size() == 2) line.text = operands[1];
  } else if (importing) {
    if (operands.size() != 2) return Wrong("--import braucht LISTE VOKDATEI");
    // The source is named first in both directions: the list here, the vocabulary file with
    // --export. That is why the two operands change places.
    line.text = operands[0];
    line.vocabulary = operands[1];
  } else if (operands.size() > 1) {
    return Wrong("nur ein Ordner kann angegeben werden: " + operands[1]);
  } else if (operands.size() == 1) {
    // An empty operand, such as "" from a shell, has to be refused because an empty folder stands
    // for the current one.
    if (operands[0].empty()) return Wrong("der Ordner hat keinen Namen");
    line.folder = operands[0];
  }
  return line;
}

}  // namespace

// Takes the words without the program's name. --help and --version end the parse where they are
// met: whatever follows them is not checked, but an error before them is still reported.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = arguments;
  // getopt_long starts at index 1, so a program name has to fill index 0.
  words.insert(words.begin(), "lexomat2");
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // getopt_long wants writable pointers and reorders them, hence the copy. The pointers lead into
  // the strings of words, so words must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  CommandLine line;
  optind = 0;  // a fresh start, as each call reads a command line of its own
  // Keeps getopt_long from printing messages of its own; the reason goes back to the caller in
  // problem.
  opterr = 0;
  for (;;) {
    // The leading colon makes a missing value come back as ':' instead of '?', so the two get
    // different messages. h is the only short option.
    const int option = getopt_long(argc, argv.data(), ":h", kOptions, nullptr);
    if (option == -1) break;
    if (option == kHelpOption || option == kVersionOption) {
      line.action =
          option == kHelpOption ? CommandLine::Action::kHelp : CommandLine::Action::kVersion;
      return line;
    }
    // optind already points past the word just read. For an unknown --foo this gives --foo itself,
    // which the message then quotes.
    const std::string argument = argv[static_cast<size_t>(optind - 1)];
    if (option == ':') return Wrong(Refused(argument, optopt));
    if (option == '?') return Wrong(Unknown(argument));
    if (!Take(option, line)) {
      // Take refuses for three reasons: a code page not offered, an empty printer command, or
      // --export together with --import. The last is what remains after the two tests here.
      if (option == kCodePageOption) return Wrong("--codepage: " + NoCodePage(optarg));
      return Wrong(option == kPrinterOption ? Refused(argument, kPrinterOption)
                                            : "--export und --import schließen einander aus");
    }
  }
  // getopt_long has moved the operands behind the options.
  return WithOperands(line, std::vector<std::string>(argv.begin() + optind, argv.end() - 1));
}

std::optional<int> OfferedCodePage(const std::string& text) {
  // Five digits, at most 99999, fit in an int, so stoi cannot throw. Allowing digits alone keeps
  // out the signs and leading blanks that stoi would take. Leading zeros pass: "0437" gives 437.
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int number = std::stoi(text);
  for (int offered : CodePage::Offered()) {
    if (offered == number) return number;
  }
  return std::nullopt;
}

// Quotes the text as it was typed and lists the pages from CodePage::Offered(), the same source
// that OfferedCodePage checks against.
std::string NoCodePage(const std::string& text) {
  return "keine Codepage: " + text + " (es gibt " + OfferedList() + ")";
}

// The list of code pages is put in at each call, so the usage follows CodePage::Offered() without
// a change to the text here.
std::string UsageText() {
  return "Aufruf: lexomat2 [--codepage N] [--printer BEFEHL] [ORDNER]\n"
         "       lexomat2 --export VOKDATEI [LISTE]\n"
         "       lexomat2 --import LISTE VOKDATEI [--language NAME] [--merge | --force]\n"
         "                [--skip-bad]\n"
         "       lexomat2 --help | --version\n"
         "\n"
         "Lexomat 2, der Vokabeltrainer. Der ORDNER (ohne Angabe der aktuelle Ordner) ist\n"
         "das Laufwerk C: des Programms: dort liegen Titelbild, Hilfetext, Einstellungen,\n"
         "Vokabeldateien und die Druckausgabe LPT1.PRN.\n"
         "\n"
         "  --codepage  die Codepage N des PCs: welcher Buchstabe jedes Byte der Texte ist,\n"
         "              auf dem Bildschirm, von der Tastatur, in Dateinamen und Wortlisten\n" +
         Indented("(" + OfferedList() + "); ohne die Option gilt LEXOMAT2_CODEPAGE, sonst 437") +
         "  --printer   übergibt jeden Ausdruck dem Shell-Befehl BEFEHL (etwa \"lp -o raw\")\n"
         "              auf der Standardeingabe statt ihn an LPT1.PRN anzuhängen; ohne die\n"
         "              Option gilt die Umgebungsvariable LEXOMAT2_PRINTER\n"
         "  --export    schreibt die Vokabeldatei als Wortliste in die LISTE: KVTML, wenn\n"
         "              ihr Name auf .kvtml endet, sonst Text für Anki (UTF-8, Tabulatoren);\n"
         "              ohne LISTE oder mit - auf die Standardausgabe\n"
         "  --import    macht aus einer Wortliste (Anki-Text, CSV oder TSV einer\n"
         "              Tabellenkalkulation, KVTML; - ist die Standardeingabe) die VOKDATEI\n"
         "  --language  die Sprache einer neuen VOKDATEI\n"
         "  --merge     nimmt die Wörter in die vorhandene VOKDATEI auf\n"
         "  --force     ersetzt die vorhandene VOKDATEI\n"
         "  --skip-bad  übernimmt die guten Zeilen und nennt die übergangenen (Status 3)\n"
         "  -h, --help  zeigt diese Hilfe\n"
         "  --version   zeigt Version, Copyright und Lizenz\n"
         "  --          beendet die Optionen (für einen ORDNER, der mit - beginnt)\n"
         "\n"
         "Lange Optionen lassen sich auf jeden eindeutigen Anfang kürzen (--vers).\n"
         "Exit-Status: 0 erfolgreich, 1 Fehler, 2 falscher Aufruf, 3 Import mit\n"
         "übergangenen Einträgen.\n"
         "\n"
         "Mehr in der Handbuchseite: man lexomat2\n"
         "Fehler melden Sie bitte an <" +
         std::string(kBugAddress) + ">.\n";
}

std::string UsageHint() { return "„lexomat2 --help“ zeigt mehr.\n"; }

std::string VersionText(const std::string& version) {
  return "lexomat2 (Lexomat 2) " + version +
         "\n"
         "Copyright (C) 2026 The Lexomat 2 developers\n"
         "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
         "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
         "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";
}

}  // namespace lexomat
