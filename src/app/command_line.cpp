#include "app/command_line.h"

#include <cstddef>
#include <utility>

namespace lexomat {
namespace {

CommandLine Wrong(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::kWrong;
  line.problem = std::move(problem);
  return line;
}

}  // namespace

namespace {

// --export VOKDATEI [TEXTDATEI]
CommandLine ParseExport(const std::vector<std::string>& rest) {
  if (rest.empty() || rest.size() > 2) return Wrong("--export braucht VOKDATEI [TEXTDATEI]");
  CommandLine line;
  line.action = CommandLine::Action::kExport;
  line.vocabulary = rest[0];
  if (rest.size() == 2) line.text = rest[1];
  return line;
}

// --import TEXTDATEI VOKDATEI [--language NAME]
CommandLine ParseImport(std::vector<std::string> rest) {
  CommandLine line;
  line.action = CommandLine::Action::kImport;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != "--language") continue;
    if (i + 1 >= rest.size()) return Wrong("--language braucht einen Namen");
    line.language = rest[i + 1];
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i),
               rest.begin() + static_cast<std::ptrdiff_t>(i + 2));
    break;
  }
  if (rest.size() != 2) return Wrong("--import braucht TEXTDATEI VOKDATEI [--language NAME]");
  line.text = rest[0];
  line.vocabulary = rest[1];
  return line;
}

const std::string kPrinterOption = "--printer";

bool IsPrinterOption(const std::string& argument) {
  return argument == kPrinterOption || argument.rfind(kPrinterOption + "=", 0) == 0;
}

// --printer BEFEHL or --printer=BEFEHL, the argument at i; false without a command.
bool ReadPrinter(const std::vector<std::string>& arguments, size_t& i, CommandLine& line) {
  if (arguments[i] == kPrinterOption) {
    if (i + 1 == arguments.size()) return false;
    line.printer = arguments[++i];
  } else {
    line.printer = arguments[i].substr(kPrinterOption.size() + 1);
  }
  return !line.printer.empty();
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && (arguments[0] == "--export" || arguments[0] == "--import")) {
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    return arguments[0] == "--export" ? ParseExport(rest) : ParseImport(rest);
  }
  CommandLine line;
  bool options = true;
  bool folderNamed = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      line.action = CommandLine::Action::kHelp;
      return line;
    } else if (options && argument == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    } else if (options && (argument == "--export" || argument == "--import")) {
      return Wrong(argument + " steht am Anfang und allein mit seinen Dateien");
    } else if (options && IsPrinterOption(argument)) {
      if (!ReadPrinter(arguments, i, line)) return Wrong("--printer braucht einen Befehl");
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      return Wrong("unbekannte Option: " + argument);
    } else if (folderNamed) {
      return Wrong("nur ein Ordner kann angegeben werden: " + argument);
    } else {
      line.folder = argument;
      folderNamed = true;
    }
  }
  if (folderNamed && line.folder.empty()) return Wrong("der Ordner hat keinen Namen");
  return line;
}

std::string UsageText() {
  return "Aufruf: lexomat2 [--printer BEFEHL] [ORDNER]\n"
         "       lexomat2 --export VOKDATEI [TEXTDATEI]\n"
         "       lexomat2 --import TEXTDATEI VOKDATEI [--language NAME]\n"
         "       lexomat2 --help | --version\n"
         "\n"
         "Lexomat 2, der Vokabeltrainer. Der ORDNER (ohne Angabe der aktuelle Ordner) ist\n"
         "das Laufwerk C: des Programms: dort liegen Titelbild, Hilfetext, Einstellungen,\n"
         "Vokabeldateien und die Druckausgabe LPT1.PRN.\n"
         "\n"
         "  --printer  übergibt jeden Ausdruck dem Shell-Befehl BEFEHL (etwa \"lp -o raw\")\n"
         "             auf der Standardeingabe statt ihn an LPT1.PRN anzuhängen; ohne die\n"
         "             Option gilt die Umgebungsvariable LEXOMAT2_PRINTER\n"
         "  --export   schreibt die Vokabeldatei als Wortliste (UTF-8, Tabulatoren, für Anki)\n"
         "             in die TEXTDATEI, ohne sie auf die Standardausgabe\n"
         "  --import   macht aus einer Wortliste (Wort, Tab, Bedeutungen mit \"; \", Tab vor\n"
         "             jedem Zusatzfeld) die Vokabeldatei, in der Sprache NAME\n"
         "  --help     zeigt diese Hilfe\n"
         "  --version  zeigt die Version\n"
         "\n"
         "Mehr in der Handbuchseite: man lexomat2\n";
}

}  // namespace lexomat
