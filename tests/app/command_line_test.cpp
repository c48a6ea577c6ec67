// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/test_pc.h"

namespace lexomat {
namespace {

using Action = CommandLine::Action;

// Checks the command line at two levels. Tables of arguments go straight to ParseCommandLine and
// are compared with the action, operands and German messages expected, and the usage and version
// texts are searched or compared. One test instead runs the built program through the shell in a
// temporary folder and compares its exit code, stdout and stderr.
struct Parse {
  std::vector<std::string> arguments;
  Action action;
  std::string folder;
  // Compared in the rows that expect kWrong; folder and printer are compared in the others.
  std::string problem;
  // The default lets rows without a printer leave the column out.
  std::string printer = "";
};

TEST(CommandLine, ReadsTheFolderAndTheOptions) {
  // The rows fix the order of reading: the first argument that decides wins, so "-h" before
  // "--bogus" is still help, and "-xh" fails at the x. A beginning such as "--vers" stands for the
  // whole option, and a message then gives the full name. After "--", a leading dash belongs to
  // the folder's name.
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
      {{"--merge=ja", "--import", "a", "B.VOK"}, Action::kWrong, "", "--merge nimmt keinen Wert"},
      {{"--vers=2"}, Action::kWrong, "", "--version nimmt keinen Wert"},
      {{"--help=x"}, Action::kWrong, "", "--help nimmt keinen Wert"},
      {{"--hel=x", "--bogus"}, Action::kWrong, "", "--help nimmt keinen Wert"},
      {{"--bogus=1"}, Action::kWrong, "", "unbekannte Option: --bogus=1"},
      {{"--merge", "ordner"},
       Action::kWrong,
       "",
       "--language, --merge, --force und --skip-bad gehören zu --import"},
  };
  for (const Parse& c : cases) {
    std::string shown;
    // The brackets make an empty argument visible: it shows as "[]", while no arguments at all
    // show as nothing.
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
  // With one operand, text stays empty; that is how a caller sees that no list was named.
  CommandLine line = ParseCommandLine({"--export", "A.VOK"});
  EXPECT_EQ(line.action, Action::kExport);
  EXPECT_EQ(line.vocabulary, "A.VOK");
  EXPECT_EQ(line.text, "");
  line = ParseCommandLine({"--export", "A.VOK", "a.txt"});
  EXPECT_EQ(line.text, "a.txt");
  // Import takes the list first and the vocabulary second, the reverse of export. The language
  // between them must not shift the operands.
  line = ParseCommandLine({"--import", "a.txt", "--language", "Englisch", "A.VOK"});
  EXPECT_EQ(line.action, Action::kImport);
  EXPECT_EQ(line.text, "a.txt");
  EXPECT_EQ(line.vocabulary, "A.VOK");
  EXPECT_EQ(line.language, "Englisch");
  EXPECT_FALSE(line.merge || line.force || line.skipBad);
  // Options after the operands, shortened, with "=", and "-" as an operand.
  line = ParseCommandLine({"-", "A.VOK", "--lang=Latein", "--imp", "--merge", "--skip"});
  // "--imp" takes no value of its own: the operands are gathered wherever they stand, so "-" and
  // "A.VOK" before it still count as list and vocabulary.
  EXPECT_EQ(line.action, Action::kImport);
  EXPECT_EQ(line.text, "-");
  EXPECT_EQ(line.vocabulary, "A.VOK");
  EXPECT_EQ(line.language, "Latein");
  EXPECT_TRUE(line.merge && line.skipBad && !line.force);
  line = ParseCommandLine({"--import", "--force", "--", "-liste", "A.VOK"});
  EXPECT_TRUE(line.force);
  // Without the "--" before it, "-liste" would be read as options.
  EXPECT_EQ(line.text, "-liste");
  // Refused here: too few or too many operands, an option without its value, export together with
  // import, merge together with force, and options that do not belong to an export.
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--export"},
                                             {"--export", "a", "b", "c"},
                                             {"--import", "a.txt"},
                                             {"--import", "a.txt", "A.VOK", "--language"},
                                             {"--import", "--export", "a", "b"},
                                             {"--import", "a", "b", "--merge", "--force"},
                                             {"--export", "A.VOK", "--printer", "lp"},
                                             {"--export", "A.VOK", "--skip-bad"}}) {
    // The wording of the problem is not compared; a failure prints the number of arguments in the
    // row.
    EXPECT_EQ(ParseCommandLine(wrong).action, Action::kWrong) << wrong.size();
  }
}

// The code page is a number of those offered, given with the option's name or its
// beginning.
TEST(CommandLine, ReadsTheCodePage) {
  // The option's name may be shortened but the number may not: "85" is refused although 850 and
  // 852 begin with it. A leading zero is accepted and read as decimal, so "0437" is 437. A sign, a
  // trailing letter, an empty value and a number too large for 32 bits are refused.
  const struct {
    std::vector<std::string> arguments;
    int codePage;  // 0: refused
  } cases[] = {
      {{"--codepage", "852"}, 852}, {{"--codepage=866", "ordner"}, 866},
      {{"--code=737"}, 737},        {{"--codepage", "0437"}, 437},
      {{"--codepage", "85"}, 0},    {{"--codepage", "+852"}, 0},
      {{"--codepage", "852x"}, 0},  {{"--codepage", "99999999999"}, 0},
      {{"--codepage", ""}, 0},      {{"--codepage", "1252"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.codePage, c.codePage);
    // Checks both directions: a refused page must make the action kWrong, and an accepted one must
    // not.
    EXPECT_EQ(line.action == CommandLine::Action::kWrong, c.codePage == 0);
  }
  // Zero also means that no page was given, so a caller needs the action to tell this from a
  // refusal.
  EXPECT_EQ(ParseCommandLine({"ordner"}).codePage, 0);
}

TEST(CommandLine, TheUsageNamesEveryForm) {
  const std::string usage = UsageText();
  // Searches for pieces of the text, so their order and the words around them may change without
  // breaking the test.
  for (const char* form :
       {"lexomat2 [--codepage N] [--printer BEFEHL] [ORDNER]", "--printer", "LEXOMAT2_PRINTER",
        "--codepage", "LEXOMAT2_CODEPAGE", "--export VOKDATEI [LISTE]",
        "--import LISTE VOKDATEI [--language NAME] [--merge | --force]", "[--skip-bad]",
        "-h, --help", "--version", "--language", "--merge", "--force", "--skip-bad", "man lexomat2",
        "Fehler melden Sie bitte an <"}) {
    EXPECT_NE(usage.find(form), std::string::npos) << form;
  }
}

// What the program answers on its command line, on which stream, with which exit code.
// A usage error is one line of reason and one line of hint on stderr; every line there
// begins with the program's name or is the hint.
TEST(CommandLine, TheProgramAnswersAsGnuProgramsDo) {
  using lexomat::testing::TempFolder;
  const std::string hint = "„lexomat2 --help“ zeigt mehr.\n";
  const std::string version = "lexomat2 (Lexomat 2) ";
  // Stderr is compared whole, so a code page added to the program, or a new order, must be
  // repeated here.
  const std::string offered =
      "437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 865, 866, 869";
  const struct {
    std::string arguments;
    // 2 stands for a wrong command line or setting, including a folder that does not exist; 1 for
    // a valid call that then fails, such as a missing vocabulary or no terminal.
    int exitCode;
    std::string outBegins;  // what stdout begins with
    std::string err;        // all of stderr
    // A shell assignment placed before the program. The two rows that use it show that a bad page
    // in the environment is an error by itself, but is passed over when --codepage gives a good
    // one.
    std::string environment = "";
  } cases[] = {
      {"--help", 0, "Aufruf: lexomat2 [--codepage N] [--printer BEFEHL] [ORDNER]\n", ""},
      {"-h", 0, "Aufruf: lexomat2 ", ""},
      {"--he", 0, "Aufruf: lexomat2 ", ""},
      {"--version", 0, version, ""},
      {"--vers", 0, version, ""},
      {"ordner --v", 0, version, ""},
      {"--bogus", 2, "", "lexomat2: unbekannte Option: --bogus\n" + hint},
      {"-x", 2, "", "lexomat2: unbekannte Option: -x\n" + hint},
      {"--printer", 2, "", "lexomat2: --printer braucht einen Befehl\n" + hint},
      {"--merge=ja", 2, "", "lexomat2: --merge nimmt keinen Wert\n" + hint},
      {"eins zwei", 2, "", "lexomat2: nur ein Ordner kann angegeben werden: zwei\n" + hint},
      {"fehlt", 2, "", "lexomat2: kein Ordner: fehlt\n" + hint},
      {"--export", 2, "", "lexomat2: --export braucht VOKDATEI [LISTE]\n" + hint},
      {"--import a", 2, "", "lexomat2: --import braucht LISTE VOKDATEI\n" + hint},
      {"--export FEHLT.VOK", 1, "", "lexomat2: FEHLT.VOK: gibt es nicht\n"},
      {"ordner </dev/null", 1, "",
       "lexomat2: braucht ein Terminal: Eingabe und Ausgabe dürfen nicht umgeleitet sein\n"},
      {"--codepage=852 ordner </dev/null", 1, "",
       "lexomat2: braucht ein Terminal: Eingabe und Ausgabe dürfen nicht umgeleitet sein\n"},
      {"--codepage 866 --export FEHLT.VOK", 1, "", "lexomat2: FEHLT.VOK: gibt es nicht\n"},
      {"--codepage", 2, "", "lexomat2: --codepage braucht eine Nummer\n" + hint},
      {"--codepage 1252 ordner", 2, "",
       "lexomat2: --codepage: keine Codepage: 1252 (es gibt " + offered + ")\n" + hint},
      {"ordner", 2, "",
       "lexomat2: LEXOMAT2_CODEPAGE: keine Codepage: 65001 (es gibt " + offered + ")\n" + hint,
       "LEXOMAT2_CODEPAGE=65001"},
      {"--codepage 437 ordner </dev/null", 1, "",
       "lexomat2: braucht ein Terminal: Eingabe und Ausgabe dürfen nicht umgeleitet sein\n",
       "LEXOMAT2_CODEPAGE=65001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TempFolder folder;
    // Just "ordner" is created, so "fehlt" and "FEHLT.VOK" are sure to be missing.
    ASSERT_EQ(std::system(("mkdir '" + folder.File("ordner") + "'").c_str()), 0);
    // The arguments stand unquoted so that the shell splits them and carries out the "</dev/null"
    // in some rows. Stdout always goes to a file, so no row can start the program on a real
    // terminal.
    const std::string command = "cd '" + folder.Path() + "' && LANG=C.UTF-8 " + c.environment +
                                " " + LEXOMAT_BINARY + " " + c.arguments + " >out 2>err";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only after a
    // normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_EQ(folder.Read("out").substr(0, c.outBegins.size()), c.outBegins);
    // An empty beginning matches whatever was printed, so the rows that expect silence on stdout
    // need this check of their own.
    if (c.outBegins.empty()) {
      EXPECT_EQ(folder.Read("out"), "");
    }
    EXPECT_EQ(folder.Read("err"), c.err);
  }
}

// --version in the GNU form: name and version, copyright, licence, freedom, no warranty.
TEST(CommandLine, TheVersionNamesCopyrightAndLicence) {
  // The number is passed in, so the whole text can be compared exactly whatever version is built;
  // the run of the program above checks just its beginning.
  EXPECT_EQ(VersionText("2.0.0"),
            "lexomat2 (Lexomat 2) 2.0.0\n"
            "Copyright (C) 2026 The Lexomat 2 developers\n"
            "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
            "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
            "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
}

}  // namespace
}  // namespace lexomat
