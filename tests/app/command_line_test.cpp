#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexomat {
namespace {

using Action = CommandLine::Action;

struct Parse {
  std::vector<std::string> arguments;
  Action action;
  std::string folder;
  std::string problem;
  std::string printer = "";
};

TEST(CommandLine, ReadsTheFolderAndTheOptions) {
  const Parse cases[] = {
      {{}, Action::kRun, "", ""},
      {{"/home/anna/vokabeln"}, Action::kRun, "/home/anna/vokabeln", ""},
      {{"--help"}, Action::kHelp, "", ""},
      {{"-h", "--bogus"}, Action::kHelp, "", ""},
      {{"ordner", "--version"}, Action::kVersion, "", ""},
      {{"--vers"}, Action::kVersion, "", ""},
      {{"--", "-ordner"}, Action::kRun, "-ordner", ""},
      {{"-"}, Action::kRun, "-", ""},
      {{"--drucken"}, Action::kWrong, "", "unbekannte Option: --drucken"},
      {{"-x", "ordner"}, Action::kWrong, "", "unbekannte Option: -x"},
      {{"eins", "zwei"}, Action::kWrong, "", "nur ein Ordner kann angegeben werden: zwei"},
      {{""}, Action::kWrong, "", "der Ordner hat keinen Namen"},
      {{"--printer", "lp -o raw", "ordner"}, Action::kRun, "ordner", "", "lp -o raw"},
      {{"ordner", "--printer=cat >> -x"}, Action::kRun, "ordner", "", "cat >> -x"},
      {{"--printer"}, Action::kWrong, "", "--printer braucht einen Befehl"},
      {{"--printer=", "ordner"}, Action::kWrong, "", "--printer braucht einen Befehl"},
      {{"ordner", "--print", "lp"}, Action::kRun, "ordner", "", "lp"},
      {{"-hx"}, Action::kHelp, "", ""},
      {{"-xh"}, Action::kWrong, "", "unbekannte Option: -x"},
      {{"--merge", "ordner"},
       Action::kWrong,
       "",
       "--language, --merge, --force und --skip-bad gehören zu --import"},
  };
  for (const Parse& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::kWrong) {
      EXPECT_EQ(line.problem, c.problem);
    } else {
      EXPECT_EQ(line.folder, c.folder);
      EXPECT_EQ(line.printer, c.printer);
    }
  }
}

TEST(CommandLine, ReadsTheConversions) {
  CommandLine line = ParseCommandLine({"--export", "A.VOK"});
  EXPECT_EQ(line.action, Action::kExport);
  EXPECT_EQ(line.vocabulary, "A.VOK");
  EXPECT_EQ(line.text, "");
  line = ParseCommandLine({"--export", "A.VOK", "a.txt"});
  EXPECT_EQ(line.text, "a.txt");
  line = ParseCommandLine({"--import", "a.txt", "--language", "Englisch", "A.VOK"});
  EXPECT_EQ(line.action, Action::kImport);
  EXPECT_EQ(line.text, "a.txt");
  EXPECT_EQ(line.vocabulary, "A.VOK");
  EXPECT_EQ(line.language, "Englisch");
  EXPECT_FALSE(line.merge || line.force || line.skipBad);
  // Options after the operands, shortened, with "=", and "-" as an operand.
  line = ParseCommandLine({"-", "A.VOK", "--lang=Latein", "--imp", "--merge", "--skip"});
  EXPECT_EQ(line.action, Action::kImport);
  EXPECT_EQ(line.text, "-");
  EXPECT_EQ(line.vocabulary, "A.VOK");
  EXPECT_EQ(line.language, "Latein");
  EXPECT_TRUE(line.merge && line.skipBad && !line.force);
  line = ParseCommandLine({"--import", "--force", "--", "-liste", "A.VOK"});
  EXPECT_TRUE(line.force);
  EXPECT_EQ(line.text, "-liste");
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--export"},
                                             {"--export", "a", "b", "c"},
                                             {"--import", "a.txt"},
                                             {"--import", "a.txt", "A.VOK", "--language"},
                                             {"--import", "--export", "a", "b"},
                                             {"--import", "a", "b", "--merge", "--force"},
                                             {"--export", "A.VOK", "--printer", "lp"},
                                             {"--export", "A.VOK", "--skip-bad"}}) {
    EXPECT_EQ(ParseCommandLine(wrong).action, Action::kWrong) << wrong.size();
  }
}

TEST(CommandLine, TheUsageNamesEveryForm) {
  const std::string usage = UsageText();
  for (const char* form : {"lexomat2 [--printer BEFEHL] [ORDNER]", "--printer", "LEXOMAT2_PRINTER",
                           "--export VOKDATEI [LISTE]",
                           "--import LISTE VOKDATEI [--language NAME] [--merge | --force]",
                           "[--skip-bad]", "-h, --help", "--version", "man lexomat2"}) {
    EXPECT_NE(usage.find(form), std::string::npos) << form;
  }
}

}  // namespace
}  // namespace lexomat
