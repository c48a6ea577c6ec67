// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/spool_printer.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TempFolder;

// What PrintVocabulary sends: the ready test, the lines, the end of the sheet.
bool Print(PrinterPort& printer, const std::string& bytes) {
  bool taken = true;
  for (char c : " \b" + bytes + "\f\r\n") taken = printer.Write(static_cast<uint8_t>(c)) && taken;
  printer.EndPrintout();
  return taken;
}

TEST(SpoolPrinter, EachPrintoutIsAppendedToTheFileAsItIsThen) {
  TempFolder folder;
  HostFileSystem files(folder.Path());
  SpoolPrinter printer(files, "C:\\LPT1.PRN");
  EXPECT_FALSE(std::filesystem::exists(folder.File("LPT1.PRN"))) << "nothing printed yet";

  ASSERT_TRUE(Print(printer, "amare  -  lieben\r\n"));
  EXPECT_EQ(folder.Read("LPT1.PRN"), " \bamare  -  lieben\r\n\f\r\n");

  // Deleted between two printouts: the next one is in a new file, byte for byte.
  std::filesystem::remove(folder.File("LPT1.PRN"));
  ASSERT_TRUE(Print(printer, "domus  -  Haus\r\n"));
  EXPECT_EQ(folder.Read("LPT1.PRN"), " \bdomus  -  Haus\r\n\f\r\n");

  // Moved away: the moved file keeps what it had, the new printout starts a new one.
  std::filesystem::rename(folder.File("LPT1.PRN"), folder.File("ALT.PRN"));
  ASSERT_TRUE(Print(printer, "lupus  -  Wolf\r\n"));
  EXPECT_EQ(folder.Read("ALT.PRN"), " \bdomus  -  Haus\r\n\f\r\n");
  EXPECT_EQ(folder.Read("LPT1.PRN"), " \blupus  -  Wolf\r\n\f\r\n");
}

// A printer file that cannot take a printout is a printer that is not ready, never one
// that is waited on; once the cause is gone, it is ready again.
TEST(SpoolPrinter, IsNotReadyWhileTheFileCannotTakeAPrintout) {
  struct Case {
    const char* cause;
    void (*make)(const std::string& path);
    void (*mend)(const std::string& path);
  };
  const Case cases[] = {
      {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); },
       [](const std::string& p) { std::filesystem::remove(p); }},
      {"a FIFO nobody reads", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
       [](const std::string& p) { std::filesystem::remove(p); }},
      {"a read-only file",
       [](const std::string& p) {
         std::ofstream(p) << "alt";
         chmod(p.c_str(), 0444);
       },
       [](const std::string& p) { chmod(p.c_str(), 0644); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    TempFolder folder;
    const std::string spool = folder.File("LPT1.PRN");
    c.make(spool);
    HostFileSystem files(folder.Path());
    SpoolPrinter printer(files, "C:\\LPT1.PRN");
    EXPECT_FALSE(printer.Write(' ') && printer.Write('\b'));
    printer.EndPrintout();
    c.mend(spool);
    EXPECT_TRUE(Print(printer, "x\r\n"));
    EXPECT_EQ(folder.Read("LPT1.PRN").substr(folder.Read("LPT1.PRN").size() - 8), " \bx\r\n\f\r\n");
  }
}

}  // namespace
}  // namespace lexomat
