// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/delivered_files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_file_system.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TempFolder;

std::vector<std::string> Names(const TempFolder& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.Path().c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string> kDelivered = {"LEXOMAT2.1ST", "LEXOMAT2.HLP"};

// A delivered file is copied only where no file of its DOS name is there in any letter
// case: the user's own file stays the one the drive shows, and gets no twin.
TEST(DeliveredFiles, AreCopiedOnlyWhereNoFileOfTheirNameIsThereInAnyCase) {
  TempFolder installed;
  installed.Write("LEXOMAT2.1ST", "geliefertes Bild\r\n");
  installed.Write("LEXOMAT2.HLP", "gelieferte Hilfe\r\n");
  const struct {
    std::vector<std::string> own;  // the user's files, each holding "eigen"
    std::vector<std::string> after;
  } cases[] = {
      {{}, {"LEXOMAT2.1ST", "LEXOMAT2.HLP"}},
      {{"lexomat2.hlp"}, {"LEXOMAT2.1ST", "lexomat2.hlp"}},
      {{"Lexomat2.hlp", "lexomat2.1st"}, {"Lexomat2.hlp", "lexomat2.1st"}},
      {{"LEXOMAT2.HLP"}, {"LEXOMAT2.1ST", "LEXOMAT2.HLP"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.own));
    TempFolder drive;
    for (const std::string& name : c.own) drive.Write(name, "eigen\r\n");
    CopyMissingFiles(installed.Path(), drive.Path(), kDelivered);
    EXPECT_EQ(Names(drive), c.after);
    for (const std::string& name : c.own) EXPECT_EQ(drive.Read(name), "eigen\r\n") << name;
    // The drive shows the user's file under the DOS name.
    HostFileSystem files(drive.Path());
    for (const std::string& dosName : kDelivered) {
      const bool own = std::any_of(c.own.begin(), c.own.end(), [&](const std::string& n) {
        return strcasecmp(n.c_str(), dosName.c_str()) == 0;
      });
      TextReader reader = files.OpenText(dosName);
      EXPECT_EQ(
          reader.ReadLine(),
          own ? "eigen" : (dosName == "LEXOMAT2.HLP" ? "gelieferte Hilfe" : "geliefertes Bild"))
          << dosName;
    }
  }
}

// A folder without its owner's write permission is write-protected: nothing is copied
// into it, even by root, who could write there.
TEST(DeliveredFiles, AreNotCopiedIntoAWriteProtectedFolder) {
  TempFolder installed;
  installed.Write("LEXOMAT2.1ST", "Bild\r\n");
  installed.Write("LEXOMAT2.HLP", "Hilfe\r\n");
  for (const mode_t mode : {0555, 0575, 0755}) {
    SCOPED_TRACE(mode);
    TempFolder drive;
    drive.Write("eigen.vok", "x");
    ASSERT_EQ(chmod(drive.Path().c_str(), mode), 0);
    CopyMissingFiles(installed.Path(), drive.Path(), kDelivered);
    chmod(drive.Path().c_str(), 0755);
    const std::vector<std::string> expected =
        (mode & S_IWUSR) != 0
            ? std::vector<std::string>{"LEXOMAT2.1ST", "LEXOMAT2.HLP", "eigen.vok"}
            : std::vector<std::string>{"eigen.vok"};
    EXPECT_EQ(Names(drive), expected);
  }
}

}  // namespace
}  // namespace lexomat
