// SPDX-License-Identifier: GPL-3.0-or-later
// Symbolic links on drive C: a link that stays on the drive stands for its target;
// one that leads off the drive, dangles or loops is not there for any operation, and
// a link swapped after it was seen leads nowhere either.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/host_file_system.h"
#include "host/host_folder.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

namespace fs = std::filesystem;
using testing::ReadHostFile;
using testing::TempFolder;

const std::string kSecret = "Lexomat by Quendril\r\ngeheim\r\n";

std::string Repeat(const std::string& part, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += part;
  return all;
}

class DriveLinksTest : public ::testing::Test {
 protected:
  DriveLinksTest() : drive_(Make("C")), outside_(Make("OUTSIDE")), files_(drive_) {
    Put("REAL.VOK", "real\r\n");
    fs::create_directory(drive_ + "/SUB");
    Put("SUB/INNER.VOK", "inner\r\n");
    fs::create_directory(outside_ + "/DEEP");
    std::ofstream(outside_ + "/SECRET.VOK", std::ios::binary) << kSecret;
    std::ofstream(outside_ + "/DEEP/X.VOK", std::ios::binary) << kSecret;
  }

  std::string Make(const std::string& name) const {
    const std::string path = base_.Path() + "/" + name;
    fs::create_directory(path);
    return path;
  }
  void Put(const std::string& relative, const std::string& bytes) const {
    std::ofstream(drive_ + "/" + relative, std::ios::binary) << bytes;
  }
  void Link(const std::string& target, const std::string& relative) const {
    ASSERT_EQ(symlink(target.c_str(), (drive_ + "/" + relative).c_str()), 0) << relative;
  }
  bool IsLink(const std::string& relative) const {
    struct stat st;
    return lstat((drive_ + "/" + relative).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  std::vector<Text> Listed(const Text& pattern = "*.*") const {
    std::vector<Text> names;
    for (const DirectoryEntry& e : files_.Search(pattern, FileAttr::Any)) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Everything outside the drive, name and bytes.
  std::vector<std::string> Outside() const {
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(outside_)) {
      all.push_back(e.path().string() + "=" + ReadHostFile(e.path().string()));
    }
    std::sort(all.begin(), all.end());
    return all;
  }

  TempFolder base_;
  std::string drive_, outside_;
  HostFileSystem files_;
};

TEST_F(DriveLinksTest, LinksOffTheDriveDanglingOrLoopingAreNotThereForAnyOperation) {
  Link(outside_, "outdir");
  Link("../OUTSIDE", "uprel");
  Link(outside_ + "/SECRET.VOK", "out.vok");
  Link("../../OUTSIDE/SECRET.VOK", "SUB/esc.vok");
  Link("/", "rootdir");
  Link("NOWHERE.VOK", "dangle.vok");
  Link("NOPE/X.VOK", "nofold.vok");
  Link("loop2", "loop1");
  Link("loop1", "loop2");
  Link("outdir/DEEP", "via");  // on the drive only by its first step
  const std::vector<std::string> before = Outside();

  EXPECT_EQ(Listed(), (std::vector<Text>{"REAL.VOK", "SUB"}));
  EXPECT_EQ(Listed("SUB\\*.*"), (std::vector<Text>{".", "..", "INNER.VOK"}));
  const char* const bad[] = {"OUTDIR",
                             "UPREL",
                             "OUT.VOK",
                             "SUB\\ESC.VOK",
                             "ROOTDIR",
                             "DANGLE.VOK",
                             "NOFOLD.VOK",
                             "LOOP1",
                             "VIA",
                             "OUTDIR\\SECRET.VOK",
                             "UPREL\\SECRET.VOK",
                             "VIA\\X.VOK",
                             "ROOTDIR\\ETC\\PASSWD"};
  for (const char* path : bad) {
    SCOPED_TRACE(path);
    const Text name = path;
    EXPECT_FALSE(files_.ChangeDirectory(name));
    EXPECT_EQ(files_.CurrentDirectory(), "C:\\");
    EXPECT_TRUE(files_.Search(name + "\\*.*", FileAttr::Any).empty());
    EXPECT_FALSE(files_.OpenText(name).IsOpen());
    EXPECT_FALSE(files_.ReadRecord(name, 1).has_value());
    EXPECT_FALSE(files_.Exists(name));
    EXPECT_FALSE(files_.CanOpenForWriting(name));
    EXPECT_FALSE(files_.CanRemove(name));
    EXPECT_FALSE(files_.Delete(name));
    EXPECT_FALSE(files_.CreateText(name + "\\NEU.VOK").IsOpen());
    const int fd = files_.OpenForAppend(name + "\\LPT1.PRN");
    if (fd >= 0) close(fd);
    EXPECT_LT(fd, 0);
  }
  // The printer's file as a link off the drive, or one that dangles, is neither
  // followed nor replaced.
  for (const std::string& target : {outside_ + "/SECRET.VOK", outside_ + "/NEW.PRN"}) {
    Link(target, "LPT1.PRN");
    const int fd = files_.OpenForAppend("C:\\LPT1.PRN");
    if (fd >= 0) close(fd);
    EXPECT_LT(fd, 0) << target;
    EXPECT_TRUE(IsLink("LPT1.PRN"));
    EXPECT_EQ(files_.HostPath("C:\\LPT1.PRN"), "");
    ASSERT_EQ(unlink((drive_ + "/LPT1.PRN").c_str()), 0);
  }
  // Writing under the name of a link off the drive makes a file of the drive; the
  // link and what it leads to stay as they were.
  TextWriter writer = files_.CreateText("OUT.VOK");
  ASSERT_TRUE(writer.WriteLine("neu"));
  ASSERT_TRUE(writer.Commit());
  EXPECT_TRUE(files_.WriteRecord("SUB\\ESC.VOK", "neu"));
  EXPECT_EQ(ReadHostFile(drive_ + "/OUT.VOK"), "neu\r\n");
  EXPECT_TRUE(IsLink("out.vok"));
  EXPECT_TRUE(IsLink("SUB/esc.vok"));
  EXPECT_EQ(Outside(), before);
}

TEST_F(DriveLinksTest, LinksOnTheDriveStandForTheirTargets) {
  Link("REAL.VOK", "in.vok");
  Link(drive_ + "/SUB/INNER.VOK", "abs.vok");
  Link("SUB", "indir");
  Link("../SUB", "SUB/self");
  Link("./SUB/../REAL.VOK", "dots.vok");
  fs::create_directory(drive_ + "/SUB/DEEP");
  Link(drive_ + "/REAL.VOK", "SUB/DEEP/absup.vok");
  Link(drive_, "SUB/top");
  // The most links a name may lead through is 40, as on the host.
  Link("../REAL.VOK", "SUB/c1");
  for (int i = 2; i <= 41; ++i) Link("c" + std::to_string(i - 1), "SUB/c" + std::to_string(i));

  EXPECT_EQ(Listed(),
            (std::vector<Text>{"ABS.VOK", "DOTS.VOK", "IN.VOK", "INDIR", "REAL.VOK", "SUB"}));
  EXPECT_EQ(files_.OpenText("IN.VOK").ReadLine(), "real");
  EXPECT_EQ(files_.OpenText("DOTS.VOK").ReadLine(), "real");
  EXPECT_EQ(files_.OpenText("abs.vok").ReadLine(), "inner");
  EXPECT_EQ(files_.ReadRecord("IN.VOK", 4), "real");
  ASSERT_TRUE(files_.ChangeDirectory("INDIR\\SELF\\SELF"));
  EXPECT_EQ(files_.CurrentDirectory(), "C:\\INDIR\\SELF\\SELF");
  EXPECT_EQ(files_.OpenText("INNER.VOK").ReadLine(), "inner");
  EXPECT_EQ(files_.HostPath("INNER.VOK"), drive_ + "/SUB/INNER.VOK");
  // An absolute link two folders down is walked from the drive's root.
  ASSERT_TRUE(files_.ChangeDirectory("\\SUB\\DEEP"));
  EXPECT_EQ(files_.OpenText("ABSUP.VOK").ReadLine(), "real");
  ASSERT_TRUE(files_.ChangeDirectory("\\SUB\\TOP"));
  EXPECT_EQ(files_.OpenText("REAL.VOK").ReadLine(), "real");
  ASSERT_TRUE(files_.ChangeDirectory("\\SUB"));
  EXPECT_EQ(files_.OpenText("C40").ReadLine(), "real");
  EXPECT_FALSE(files_.OpenText("C41").IsOpen());
  ASSERT_TRUE(files_.ChangeDirectory("\\"));

  // Writing goes to the target and keeps the link; deleting takes the link only.
  EXPECT_TRUE(files_.WriteRecord("IN.VOK", "neu"));
  EXPECT_EQ(ReadHostFile(drive_ + "/REAL.VOK"), "neu");
  EXPECT_TRUE(IsLink("in.vok"));
  EXPECT_TRUE(files_.Delete("IN.VOK"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(drive_ + "/in.vok")));
  EXPECT_EQ(ReadHostFile(drive_ + "/REAL.VOK"), "neu");
}

// The names were seen while the links stayed on the drive; then the links were
// turned off the drive, and every later use must notice.
TEST_F(DriveLinksTest, ALinkSwappedAfterItWasSeenLeadsNowhere) {
  Link("REAL.VOK", "swap.vok");
  Link("SUB", "swapdir");
  ASSERT_EQ(Listed(), (std::vector<Text>{"REAL.VOK", "SUB", "SWAP.VOK", "SWAPDIR"}));
  ASSERT_TRUE(files_.ChangeDirectory("SWAPDIR"));
  ASSERT_TRUE(files_.Exists("INNER.VOK"));

  auto swap = [&](const std::string& target, const std::string& relative) {
    ASSERT_EQ(unlink((drive_ + "/" + relative).c_str()), 0);
    Link(target, relative);
  };
  swap(outside_ + "/SECRET.VOK", "swap.vok");
  swap(outside_ + "/DEEP", "swapdir");
  std::ofstream(outside_ + "/DEEP/INNER.VOK", std::ios::binary) << kSecret;
  const std::vector<std::string> swapped = Outside();

  EXPECT_FALSE(files_.Exists("INNER.VOK"));
  EXPECT_FALSE(files_.OpenText("INNER.VOK").IsOpen());
  EXPECT_FALSE(files_.ReadRecord("INNER.VOK", 1).has_value());
  EXPECT_FALSE(files_.CreateText("NEU.VOK").IsOpen());
  EXPECT_FALSE(files_.Delete("INNER.VOK"));
  EXPECT_TRUE(files_.Search("*.*", FileAttr::Any).empty());
  EXPECT_LT(files_.OpenForAppend("INNER.VOK"), 0);
  ASSERT_TRUE(files_.ChangeDirectory("\\"));
  EXPECT_FALSE(files_.OpenText("SWAP.VOK").IsOpen());
  EXPECT_FALSE(files_.CanOpenForWriting("SWAP.VOK"));
  EXPECT_FALSE(files_.Delete("SWAP.VOK"));
  EXPECT_EQ(Outside(), swapped);
}

// A name's links may cost kLinkStepBudget steps together: each step of a target
// (`.`, `..`, a folder) and each link read is one. A name that needs more leads
// nowhere, as a loop does, however it would end.
TEST_F(DriveLinksTest, ALinkNeedingMoreThanItsBudgetLeadsNowhere) {
  constexpr int kBudget = kLinkStepBudget;
  // Each link read is a step, and no name passes more than kMaxLinks links.
  for (int i = 1; i <= kMaxLinks; ++i) {
    Link(i == kMaxLinks ? "REAL.VOK" : "chain" + std::to_string(i + 1),
         "chain" + std::to_string(i));
  }
  Link("chain1", "chain0");
  // Two links sharing one budget: 1 + 30 + 1 + 31 steps, and two more in front.
  Link(Repeat("./", 31) + "REAL.VOK", "second");
  Link(Repeat("./", 30) + "second", "first.vok");
  Link("./first.vok", "before.vok");
  struct Case {
    const char* name;
    std::string target;  // empty: made above
    bool leads;
  };
  const Case cases[] = {
      {"DOTS.VOK", Repeat("./", kBudget - 1) + "REAL.VOK", true},
      {"DOTSOVER.VOK", Repeat("./", kBudget) + "REAL.VOK", false},
      {"PAIRS.VOK", Repeat("SUB/../", (kBudget - 1) / 2) + "REAL.VOK", true},
      {"PAIRSOVR.VOK", Repeat("SUB/../", kBudget / 2) + "REAL.VOK", false},
      {"INNER.VOK", Repeat("SUB/../", (kBudget - 3) / 2) + "SUB/INNER.VOK", true},
      {"ABS.VOK", drive_ + "/" + Repeat("./", kBudget - 1) + "REAL.VOK", true},
      {"ABSOVER.VOK", drive_ + "/" + Repeat("./", kBudget) + "REAL.VOK", false},
      {"LONG.VOK", Repeat("SUB/../", 580) + "REAL.VOK", false},
      {"CHAIN1", "", true},
      {"CHAIN0", "", false},
      {"FIRST.VOK", "", true},
      {"BEFORE.VOK", "", false},
  };
  for (const Case& c : cases) {
    if (!c.target.empty()) Link(c.target, c.name);
  }
  const std::vector<Text> listed = Listed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files_.Exists(c.name), c.leads);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), c.name) != listed.end(), c.leads);
    std::optional<std::string> record;
    if (c.leads) record = c.name == Text("INNER.VOK") ? "inne" : "real";
    EXPECT_EQ(files_.ReadRecord(c.name, 4), record);
  }
}

// An action costs the work of the links it needs, not that of every link in its
// folder: a folder of links that each cost their whole budget.
TEST_F(DriveLinksTest, AnActionCostsTheWorkOfTheLinksItNeedsOnly) {
  constexpr int kLinks = 200;
  for (int i = 0; i < kLinks; ++i) {
    // Half of them reach REAL.VOK with their last step, half need one more.
    Link(Repeat("./", kLinkStepBudget - 1 + i % 2) + "REAL.VOK", "L" + std::to_string(i) + ".VOK");
  }
  Link(Repeat("./", kLinkStepBudget - 1) + "SUB", "LINKDIR");
  constexpr uint64_t kOneLink = kLinkStepBudget;
  const uint64_t kEveryLink = kOneLink * static_cast<uint64_t>(kLinks + 1);
  struct Action {
    const char* what;
    std::function<void()> run;
    uint64_t most;
  };
  const Action actions[] = {
      {"a file", [&] { EXPECT_EQ(files_.OpenText("REAL.VOK").ReadLine(), "real"); }, 0},
      {"a file in a folder", [&] { EXPECT_TRUE(files_.Exists("SUB\\INNER.VOK")); }, 0},
      {"into a folder and back",
       [&] { EXPECT_TRUE(files_.ChangeDirectory("SUB") && files_.ChangeDirectory("..")); }, 0},
      {"saving",
       [&] {
         TextWriter writer = files_.CreateText("NEU.VOK");
         EXPECT_TRUE(writer.WriteLine("neu") && writer.Commit());
       },
       0},
      {"free space", [&] { EXPECT_GE(files_.FreeSpace("NEU.VOK"), 0); }, 0},
      {"deleting", [&] { EXPECT_TRUE(files_.Delete("NEU.VOK")); }, 0},
      {"the printer's file",
       [&] {
         const int fd = files_.OpenForAppend("LPT1.PRN");
         EXPECT_GE(fd, 0);
         close(fd);
       },
       0},
      {"a host path", [&] { EXPECT_EQ(files_.HostPath("REAL.VOK"), drive_ + "/REAL.VOK"); }, 0},
      {"a pattern no link matches",
       [&] { EXPECT_EQ(Listed("RE*.*"), std::vector<Text>{"REAL.VOK"}); }, 0},
      {"one link", [&] { EXPECT_TRUE(files_.Exists("L0.VOK")); }, kOneLink},
      {"a file through a linked folder", [&] { EXPECT_TRUE(files_.Exists("LINKDIR\\INNER.VOK")); },
       kOneLink},
      {"every link", [&] { EXPECT_EQ(Listed("L*.VOK").size(), static_cast<size_t>(kLinks / 2)); },
       kEveryLink},
  };
  for (const Action& action : actions) {
    SCOPED_TRACE(action.what);
    const uint64_t before = LinkStepsTaken();
    action.run();
    EXPECT_LE(LinkStepsTaken() - before, action.most);
  }
}

}  // namespace
}  // namespace lexomat
