#include "app/command_line.h"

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

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options = true;
  bool folderNamed = false;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      line.action = CommandLine::Action::kHelp;
      return line;
    } else if (options && argument == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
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
  return "Aufruf: lexomat2 [ORDNER]\n"
         "       lexomat2 --help | --version\n"
         "\n"
         "Lexomat 2, der Vokabeltrainer. Der ORDNER (ohne Angabe der aktuelle Ordner) ist\n"
         "das Laufwerk C: des Programms: dort liegen Titelbild, Hilfetext, Einstellungen,\n"
         "Vokabeldateien und die Druckausgabe LPT1.PRN.\n"
         "\n"
         "  --help     zeigt diese Hilfe\n"
         "  --version  zeigt die Version\n"
         "\n"
         "Mehr in der Handbuchseite: man lexomat2\n";
}

}  // namespace lexomat
