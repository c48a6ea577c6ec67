#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "support/memory_disk.h"
#include "support/memory_limit.h"
#include "support/sanitizer.h"

namespace lexomat {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// Whether a name is one the PC could hold: 1-8 name characters, an optional dot
// and 1-3 extension characters, all of them allowed in DOS names.
bool IsValid83(const Text& name) {
  size_t dot = name.find('.');
  size_t nameLength = std::min(dot, name.size());
  if (nameLength < 1 || nameLength > 8) return false;
  if (dot != Text::npos && (name.size() - dot - 1 < 1 || name.size() - dot - 1 > 3)) {
    return false;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (i == dot) continue;
    bool ok = c >= 128 || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) !=
                  std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

std::vector<Text> Names(const std::vector<DirectoryEntry>& entries) {
  std::vector<Text> names;
  for (const DirectoryEntry& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

class FileSystemTest : public ::testing::Test {
 protected:
  FileSystemTest() : root_(MakeRoot()), files_(root_) {}
  ~FileSystemTest() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static std::string MakeRoot() {
    char pattern[] = "/tmp/lexomat-fs-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    return made ? made : "/nonexistent";
  }

  std::string Host(const std::string& relative) const { return root_ + "/" + relative; }
  void Put(const std::string& relative, const std::string& bytes) const {
    std::ofstream(Host(relative), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void MkDir(const std::string& relative) const { fs::create_directory(Host(relative)); }
  // Everything in a host folder, temporary files too.
  std::vector<std::string> HostNames(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Host(relative))) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<Text> Found(const Text& pattern, uint8_t mask = FileAttr::Any) const {
    return Names(files_.Search(pattern, mask));
  }

  std::string root_;
  FileSystem files_;
};

// ---- Search ------------------------------------------------------------------

TEST_F(FileSystemTest, SearchMatchesNameAndExtensionSeparatelyAsDosDoes) {
  for (const char* f : {"LATEIN.VOK", "latein2.vok", "ENGL.VOK", "LATEIN.BAK", "README",
                        "A.B", "ABCDEFGH.TXT"}) {
    Put(f, "x");
  }
  MkDir("SUB");
  Put("SUB/INNER.VOK", "x");
  const std::vector<Text> allFiles = {"A.B",        "ABCDEFGH.TXT", "ENGL.VOK", "LATEIN.BAK",
                                      "LATEIN.VOK", "LATEIN2.VOK",  "README"};
  std::vector<Text> allEntries = allFiles;
  allEntries.push_back("SUB");
  struct Case {
    Text pattern;
    uint8_t mask;
    std::vector<Text> expected;
  } cases[] = {
      {"*.*", 0, allFiles},
      {"*.*", FileAttr::Directory, allEntries},
      {"*", FileAttr::Directory, {"README", "SUB"}},  // no extension only
      {"*.", 0, {"README"}},
      {"README.", 0, {"README"}},
      {"*.VOK", 0, {"ENGL.VOK", "LATEIN.VOK", "LATEIN2.VOK"}},
      {"latein?.vok", 0, {"LATEIN.VOK", "LATEIN2.VOK"}},  // ? also matches the padding
      {"LATEIN.*", 0, {"LATEIN.BAK", "LATEIN.VOK"}},
      {"L*X.VOK", 0, {"LATEIN.VOK", "LATEIN2.VOK"}},  // * ends its field
      {"????.*", 0, {"A.B", "ENGL.VOK"}},
      {"?.?", 0, {"A.B"}},
      {"*.V", 0, {}},
      {"*.V*", 0, {"ENGL.VOK", "LATEIN.VOK", "LATEIN2.VOK"}},
      {"ABCDEFGHIJ.TXTX", 0, {"ABCDEFGH.TXT"}},  // cut to 8 + 3
      {"SUB", 0, {}},
      {"SUB", FileAttr::Directory, {"SUB"}},
      {"SUB\\*.*", 0, {"INNER.VOK"}},
      {"c:\\sub\\*.vok", 0, {"INNER.VOK"}},
      {"C:*.BAK", 0, {"LATEIN.BAK"}},
      {"NOPE\\*.*", FileAttr::Any, {}},
      {"D:\\*.*", FileAttr::Any, {}},
      {"", FileAttr::Any, {}},
      {"SUB/*.*", FileAttr::Any, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " mask " + std::to_string(c.mask));
    EXPECT_EQ(Found(c.pattern, c.mask), c.expected);
  }
}

TEST_F(FileSystemTest, SearchFiltersAndReportsAttributes) {
  Put("PLAIN.TXT", "x");
  Put("RO.TXT", "x");
  chmod(Host("RO.TXT").c_str(), 0444);
  Put(".hidden", "x");
  MkDir("DIR");

  EXPECT_EQ(Found("*.*", 0), (std::vector<Text>{"PLAIN.TXT", "RO.TXT"}));
  std::map<Text, uint8_t> attributes;
  for (const DirectoryEntry& e : files_.Search("*.*", FileAttr::Any)) {
    attributes[e.name] = e.attributes;
  }
  ASSERT_EQ(attributes.size(), 4u);
  EXPECT_EQ(attributes["PLAIN.TXT"] & (FileAttr::ReadOnly | FileAttr::Directory), 0);
  EXPECT_TRUE(attributes["RO.TXT"] & FileAttr::ReadOnly);
  EXPECT_TRUE(attributes["DIR"] & FileAttr::Directory);
  auto hidden = std::find_if(attributes.begin(), attributes.end(),
                             [](const auto& a) { return a.first.rfind("HID~", 0) == 0; });
  ASSERT_NE(hidden, attributes.end());
  EXPECT_TRUE(hidden->second & FileAttr::Hidden);
  EXPECT_EQ(Found("*.*", FileAttr::Hidden).size(), 3u);
  EXPECT_EQ(Found("*.*", FileAttr::Directory), (std::vector<Text>{"DIR", "PLAIN.TXT", "RO.TXT"}));
}

TEST_F(FileSystemTest, DotEntriesOnlyBelowTheRoot) {
  MkDir("VOK");
  Put("VOK/A.VOK", "x");
  EXPECT_EQ(Found("*.*"), (std::vector<Text>{"VOK"}));

  ASSERT_TRUE(files_.ChangeDirectory("VOK"));
  std::vector<DirectoryEntry> all = files_.Search("*.*", FileAttr::Any);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, ".");
  EXPECT_EQ(all[1].name, "..");
  EXPECT_EQ(all[0].attributes, FileAttr::Directory);
  EXPECT_EQ(all[1].attributes, FileAttr::Directory);
  EXPECT_EQ(Found("*.*", 0), (std::vector<Text>{"A.VOK"}));
  EXPECT_EQ(Found("*.VOK"), (std::vector<Text>{"A.VOK"}));
  EXPECT_EQ(Found(".."), (std::vector<Text>{".."}));
}

// ---- Directories ----------------------------------------------------------------

TEST_F(FileSystemTest, ChangeDirectoryResolvesPathsAndChangesNothingOnFailure) {
  MkDir("vok");
  MkDir("vok/Sub");
  MkDir("X");
  Put("LATEIN.VOK", "x");
  char before[PATH_MAX];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  struct Case {
    Text start, path;
    bool ok;
    Text after;
  } cases[] = {
      {"C:\\", "VOK", true, "C:\\VOK"},
      {"C:\\", "c:\\vok\\sub", true, "C:\\VOK\\SUB"},
      {"C:\\", "VOK\\SUB\\", true, "C:\\VOK\\SUB"},
      {"C:\\", "vok\\..\\x", true, "C:\\X"},
      {"C:\\VOK\\SUB", "..", true, "C:\\VOK"},
      {"C:\\VOK\\SUB", "..\\..\\X", true, "C:\\X"},
      {"C:\\VOK\\SUB", "\\", true, "C:\\"},
      {"C:\\VOK\\SUB", "C:\\", true, "C:\\"},
      {"C:\\VOK\\SUB", "C:", true, "C:\\VOK\\SUB"},
      {"C:\\VOK", "C:SUB", true, "C:\\VOK\\SUB"},
      {"C:\\VOK", ".", true, "C:\\VOK"},
      {"C:\\", "..", false, "C:\\"},
      {"C:\\VOK", "..\\..", false, "C:\\VOK"},
      {"C:\\VOK", "C:\\..\\VOK", false, "C:\\VOK"},
      {"C:\\VOK", "SUB\\..\\..\\..\\VOK", false, "C:\\VOK"},
      {"C:\\VOK", "D:\\", false, "C:\\VOK"},
      {"C:\\VOK", "a:", false, "C:\\VOK"},
      {"C:\\VOK", "NOPE", false, "C:\\VOK"},
      {"C:\\VOK", "\\LATEIN.VOK", false, "C:\\VOK"},  // a file
      {"C:\\VOK", "S*", false, "C:\\VOK"},
      {"C:\\VOK", "", false, "C:\\VOK"},
      {"C:\\", "VOK/SUB", false, "C:\\"},  // a slash is no separator, nor part of a name
      {"C:\\", "/", false, "C:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " cd " + c.path);
    ASSERT_TRUE(files_.ChangeDirectory(c.start));
    EXPECT_EQ(files_.ChangeDirectory(c.path), c.ok);
    EXPECT_EQ(files_.CurrentDirectory(), c.after);
  }
  char after[PATH_MAX];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);
}

TEST_F(FileSystemTest, RelativePathsFollowTheCurrentDirectory) {
  MkDir("VOK");
  Put("VOK/A.VOK", "inner\r\n");
  Put("A.VOK", "outer\r\n");
  ASSERT_TRUE(files_.ChangeDirectory("VOK"));
  EXPECT_EQ(files_.OpenText("A.VOK").ReadLine(), "inner");
  EXPECT_EQ(files_.OpenText("..\\A.VOK").ReadLine(), "outer");
  EXPECT_EQ(files_.OpenText("C:\\A.VOK").ReadLine(), "outer");
  EXPECT_FALSE(files_.OpenText("C:\\..\\A.VOK").IsOpen());
  EXPECT_EQ(files_.HostPath("NEU.TXT"), Host("VOK/NEU.TXT"));
}

// ---- Host names -----------------------------------------------------------------

TEST_F(FileSystemTest, HostNamesThatAreNo83NamesGetStableValidAliases) {
  const std::vector<std::string> hosts = {
      "my long list.vok", "toolongname.txt", "two.dots.txt", "a b",       "semi;colon",
      "bad\xff.txt",      ".profile",        "日本.txt",     "Übung.vok", "ok.vok"};
  for (const std::string& h : hosts) Put(h, h);

  std::vector<DirectoryEntry> first = files_.Search("*.*", FileAttr::Any);
  FileSystem other(root_);
  std::vector<DirectoryEntry> second = other.Search("*.*", FileAttr::Any);
  ASSERT_EQ(Names(first), Names(second));
  ASSERT_EQ(first.size(), hosts.size());

  std::set<std::string> reached;
  for (const Text& name : Names(first)) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsValid83(name));
    reached.insert(files_.OpenText(name).ReadLine());
  }
  EXPECT_EQ(reached, std::set<std::string>(hosts.begin(), hosts.end()));

  std::vector<Text> names = Names(first);
  // An alias: the stem, "~", four hex digits of the hash, then the extension.
  auto has = [&](const std::string& stem, const std::string& extension) {
    return std::any_of(names.begin(), names.end(), [&](const Text& n) {
      if (n.size() != stem.size() + 5 + extension.size() || n.compare(0, stem.size(), stem) != 0 ||
          n[stem.size()] != '~' || n.substr(stem.size() + 5) != extension)
        return false;
      return n.substr(stem.size() + 1, 4).find_first_not_of("0123456789ABCDEF") == std::string::npos;
    });
  };
  EXPECT_TRUE(has("MYL", ".VOK"));
  EXPECT_TRUE(has("TOO", ".TXT"));
  EXPECT_TRUE(has("PRO", ""));
  EXPECT_TRUE(has("", ".TXT"));  // 日本 has no letter of the code page
  EXPECT_NE(std::find(names.begin(), names.end(), Text("OK.VOK")), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), Cp437("ÜBUNG.VOK")), names.end());
}

TEST_F(FileSystemTest, AnAliasYieldsToARealNameAndAliasesStayDistinct) {
  for (int i = 0; i < 2000; ++i) Put("long name number " + std::to_string(i) + ".vok", "x");
  Put("my long list.vok", "long\r\n");
  std::vector<Text> names = Found("MYL*.VOK");
  ASSERT_EQ(names.size(), 1u);
  const Text alias = names[0];
  Put(alias, "literal\r\n");

  FileSystem fresh(root_);
  std::vector<Text> all = Names(fresh.Search("*.*", FileAttr::Any));
  EXPECT_EQ(all.size(), 2002u);
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_TRUE(std::all_of(all.begin(), all.end(), IsValid83));
  EXPECT_EQ(fresh.OpenText(alias).ReadLine(), "literal");
  std::vector<Text> myl = Names(fresh.Search("MYL*.VOK", 0));
  ASSERT_EQ(myl.size(), 2u);
  Text moved = myl[0] == alias ? myl[1] : myl[0];
  EXPECT_EQ(fresh.OpenText(moved).ReadLine(), "long");
}

// ß and β, Σ and ∑, φ and Ø show as one glyph of the code page: only the glyph's
// own character keeps its name, the other gets an alias, and each name reaches its
// own file only.
TEST_F(FileSystemTest, HostNamesThatShareAGlyphKeepApart) {
  const struct {
    std::string own, lookalike;
  } pairs[] = {{"ß.vok", "β.vok"}, {"Σ.vok", "∑.vok"}, {"φ.vok", "Ø.vok"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.own + " " + pair.lookalike);
    Put(pair.own, pair.own + "\r\n");
    Put(pair.lookalike, pair.lookalike + "\r\n");
    std::vector<Text> names = Found("*.*");
    ASSERT_EQ(names.size(), 2u);
    const Text own = Cp437(pair.own.substr(0, pair.own.size() - 4)) + ".VOK";
    ASSERT_NE(std::find(names.begin(), names.end(), own), names.end());
    const Text alias = names[0] == own ? names[1] : names[0];
    EXPECT_NE(alias.find('~'), Text::npos);
    EXPECT_EQ(files_.OpenText(own).ReadLine(), pair.own);
    EXPECT_EQ(files_.OpenText(alias).ReadLine(), pair.lookalike);

    ASSERT_TRUE(files_.Delete(own));
    EXPECT_EQ(HostNames(), std::vector<std::string>{pair.lookalike});
    EXPECT_EQ(Found("*.*"), std::vector<Text>{alias});
    ASSERT_TRUE(files_.Delete(alias));
    EXPECT_TRUE(HostNames().empty());
  }
}

// More long names than one alias form has room for, all with the same first letters
// and extension: every one still gets a name of its own, and the listing costs time
// in proportion to the folder's size.
TEST_F(FileSystemTest, AFolderOfMoreThan65536LongNamesListsEveryOneApart) {
  constexpr int kNames = 70'000;
  for (int i = 0; i < kNames; ++i) {
    const int fd = open(Host("long name " + std::to_string(i) + ".vok").c_str(),
                        O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << i;
    close(fd);
  }
  Put("LON~0000.VOK", "real\r\n");
  std::vector<Text> names = Found("*.VOK", 0);
  ASSERT_EQ(names.size(), kNames + 1u);
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  EXPECT_TRUE(std::all_of(names.begin(), names.end(), IsValid83));
  EXPECT_EQ(files_.OpenText("LON~0000.VOK").ReadLine(), "real");
}

TEST_F(FileSystemTest, OfTwoNamesDifferingInCaseOnlyTheFirstIsSeenEverywhere) {
  Put("LATEIN.VOK", "upper\r\n");
  Put("latein.vok", "lower\r\n");
  MkDir("SUB");
  MkDir("sub");
  Put("sub/ONLY.TXT", "x");

  EXPECT_EQ(Found("*.*"), (std::vector<Text>{"LATEIN.VOK", "SUB"}));
  EXPECT_EQ(files_.OpenText("latein.vok").ReadLine(), "upper");
  ASSERT_TRUE(files_.ChangeDirectory("sub"));
  EXPECT_FALSE(files_.Exists("ONLY.TXT"));
  ASSERT_TRUE(files_.ChangeDirectory("\\"));

  ASSERT_TRUE(files_.Delete("Latein.Vok"));
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"SUB", "latein.vok", "sub"}));
  EXPECT_EQ(files_.OpenText("LATEIN.VOK").ReadLine(), "lower");
}

TEST_F(FileSystemTest, SavingFindsTheExistingHostNameAndNewFilesAreUpperCase) {
  Put("latein.vok", "old\r\n");
  MkDir("vok");
  struct Case {
    Text path;
    std::string host;
  } cases[] = {
      {"LATEIN.VOK", "latein.vok"},
      {"neu.txt", "NEU.TXT"},
      {Cp437("übung.vok"), "ÜBUNG.VOK"},
      {"c:\\Vok\\x.txt", "vok/X.TXT"},
      {"LANGERNAME.TEXT", "LANGERNA.TEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    TextWriter writer = files_.CreateText(c.path);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.WriteLine("new"));
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(Get(c.host), "new\r\n");
    EXPECT_EQ(files_.HostPath(c.path), Host(c.host));
  }
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LANGERNA.TEX", "NEU.TXT", "latein.vok",
                                                   "vok", "ÜBUNG.VOK"}));
  EXPECT_TRUE(files_.Exists(Cp437("ÜBUNG.VOK")));
}

TEST_F(FileSystemTest, OddHostEntriesAreSkippedWithoutHarm) {
  Put("REAL.TXT", "real\r\n");
  ASSERT_EQ(symlink("REAL.TXT", Host("LINK.TXT").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", Host("BROKEN.LNK").c_str()), 0);
  ASSERT_EQ(mkfifo(Host("FIFO").c_str(), 0644), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string sockPath = Host("SOCK");
  ASSERT_LT(sockPath.size(), sizeof address.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(sock);
  MkDir("LOCKED");
  chmod(Host("LOCKED").c_str(), 0);

  EXPECT_EQ(Found("*.*"), (std::vector<Text>{"LINK.TXT", "LOCKED", "REAL.TXT"}));
  EXPECT_EQ(files_.OpenText("LINK.TXT").ReadLine(), "real");
  EXPECT_FALSE(files_.OpenText("FIFO").IsOpen());
  EXPECT_FALSE(files_.Exists("BROKEN.LNK"));
  EXPECT_FALSE(files_.Delete("SOCK"));
}

// ---- Read-only and free space ---------------------------------------------------

TEST_F(FileSystemTest, ReadOnlyIsEnforcedEvenForRoot) {
  Put("RO.VOK", "keep\r\n");
  chmod(Host("RO.VOK").c_str(), 0444);
  Put("RW.VOK", "x");

  EXPECT_FALSE(files_.CreateText("ro.vok").IsOpen());
  EXPECT_FALSE(files_.WriteRecord("RO.VOK", "new"));
  EXPECT_FALSE(files_.Delete("RO.VOK"));
  EXPECT_FALSE(files_.CanOpenForWriting("RO.VOK"));
  EXPECT_EQ(Get("RO.VOK"), "keep\r\n");
  EXPECT_EQ(files_.OpenText("RO.VOK").ReadLine(), "keep");

  EXPECT_TRUE(files_.CanOpenForWriting("rw.vok"));
  EXPECT_FALSE(files_.CanOpenForWriting("MISSING.VOK"));
  // A replaced file keeps its permissions.
  chmod(Host("RW.VOK").c_str(), 0640);
  ASSERT_TRUE(files_.WriteRecord("RW.VOK", "y"));
  struct stat st;
  ASSERT_EQ(stat(Host("RW.VOK").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A folder without the owner's write bit keeps what it holds and takes nothing new,
// for every way of writing alike, also for root.
TEST_F(FileSystemTest, AWriteProtectedFolderRefusesCreatingReplacingAndDeleting) {
  MkDir("VOK");
  Put("VOK/Falsche.vok", "alt\r\n");
  Put("VOK/LPT1.PRN", "gedruckt");
  chmod(Host("VOK").c_str(), 0555);
  for (const char* path : {"VOK\\FALSCHE.VOK", "VOK\\NEU.VOK"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(files_.CreateText(path).IsOpen());
    EXPECT_FALSE(files_.WriteRecord(path, "neu"));
    EXPECT_FALSE(files_.Delete(path));
    EXPECT_FALSE(files_.CanRemove(path));
  }
  EXPECT_LT(files_.OpenForAppend("VOK\\NEU.PRN"), 0);
  // The file itself is not write-protected: what it holds may grow.
  const int fd = files_.OpenForAppend("VOK\\LPT1.PRN");
  EXPECT_GE(fd, 0);
  if (fd >= 0) close(fd);
  EXPECT_TRUE(files_.CanOpenForWriting("VOK\\FALSCHE.VOK"));
  chmod(Host("VOK").c_str(), 0755);
  EXPECT_EQ(HostNames("VOK"), (std::vector<std::string>{"Falsche.vok", "LPT1.PRN"}));
  EXPECT_EQ(Get("VOK/Falsche.vok"), "alt\r\n");
}

// ---- The printer's file ------------------------------------------------------------

TEST_F(FileSystemTest, OpenForAppendCreatesOrExtendsARegularFileOnly) {
  auto append = [&](const Text& path, const std::string& bytes) {
    const int fd = files_.OpenForAppend(path);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    return ok;
  };
  EXPECT_TRUE(append("C:\\LPT1.PRN", "eins\r\n"));
  EXPECT_TRUE(append("lpt1.prn", "zwei\f"));
  EXPECT_EQ(HostNames(), std::vector<std::string>{"LPT1.PRN"});
  EXPECT_EQ(Get("LPT1.PRN"), "eins\r\nzwei\f");

  MkDir("DIR");
  ASSERT_EQ(mkfifo(Host("FIFO.PRN").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/null", Host("NULL.PRN").c_str()), 0);
  Put("RO.PRN", "fest");
  chmod(Host("RO.PRN").c_str(), 0444);
  for (const char* path : {"DIR", "FIFO.PRN", "NULL.PRN", "RO.PRN", "NOPE\\A.PRN", "D:\\A.PRN",
                           "*.PRN"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(append(path, "x"));  // a FIFO without a reader must not block either
  }
  EXPECT_EQ(Get("RO.PRN"), "fest");
}

// ---- A full disk --------------------------------------------------------------------

TEST_F(FileSystemTest, AWriteThatFindsNoRoomSaysSoAndLeavesNothingBehind) {
  Put("LISTE.VOK", "alt\r\n");
  const struct {
    int error;
    bool noRoom;
  } cases[] = {{ENOSPC, true}, {EDQUOT, true}, {EIO, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    for (int failAt : {0, 1}) {  // the first line or a later one
      files_.Faults() = FileFaults{.failWriteAt = failAt, .error = c.error};
      TextWriter writer = files_.CreateText("LISTE.VOK");
      ASSERT_TRUE(writer.IsOpen());
      EXPECT_FALSE(writer.NoRoom());
      const bool written = writer.WriteLine("eins") && writer.WriteLine("zwei");
      EXPECT_FALSE(written && writer.Commit());
      EXPECT_EQ(writer.NoRoom(), c.noRoom);
      EXPECT_EQ(HostNames(), std::vector<std::string>{"LISTE.VOK"});
    }
  }
  EXPECT_EQ(Get("LISTE.VOK"), "alt\r\n");
}

// A real full disk: a small memory disk of its own, mounted where only this test
// sees it. Skipped where the machine lets no test mount one.
TEST(FullDiskTest, AFullDiskIsReportedAsNoRoomAndLeavesTheOldFile) {
  const auto result = testing::OnMemoryDisk("256k", [](const std::string& folder) {
    std::ofstream(folder + "/LISTE.VOK") << "alt\r\n";
    FileSystem files(folder);
    const int32_t room = files.FreeSpace();
    TextWriter writer = files.CreateText("LISTE.VOK");
    bool written = writer.IsOpen();
    for (int i = 0; written && i < 100'000; ++i) written = writer.WriteLine(std::string(200, 'x'));
    const bool committed = written && writer.Commit();
    std::ifstream in(folder + "/LISTE.VOK");
    std::string old((std::istreambuf_iterator<char>(in)), {});
    const int entries = static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
    return room > 0 && room <= 256 * 1024 && !committed && writer.NoRoom() && old == "alt\r\n" &&
           entries == 1;
  });
  if (result == testing::MemoryDiskResult::NoDisk) GTEST_SKIP() << "no memory disk can be mounted here";
  EXPECT_EQ(result, testing::MemoryDiskResult::Passed);
}

TEST_F(FileSystemTest, FreeSpaceIsClampedToWhatThePcCanHold) {
  const std::pair<int64_t, int32_t> cases[] = {
      {5000000000, 2147483647}, {2147483648, 2147483647}, {2147483647, 2147483647},
      {500, 500},               {0, 0},                   {-1, -1},
  };
  for (auto [injected, expected] : cases) {
    files_.SetFreeSpaceOverride(injected);
    EXPECT_EQ(files_.FreeSpace(), expected) << injected;
  }
  files_.SetFreeSpaceOverride(std::nullopt);
  EXPECT_GE(files_.FreeSpace(), 0);
  EXPECT_LT(FileSystem("/no/such/folder").FreeSpace(), 0);
}

// ---- Text files ---------------------------------------------------------------

TEST_F(FileSystemTest, TextLinesEndAtCrLfCrOrLfAndByte26EndsTheFile) {
  const std::string longLine(300, 'x');
  const std::string block(64 * 1024, 'z');  // as much as the reader takes at once
  struct Case {
    std::string bytes;
    std::vector<Text> lines;
  } cases[] = {
      {"", {}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"\r\n", {""}},
      {"A\rB\nC\r\n\nD", {"A", "B", "C", "", "D"}},
      {"A\n\rB\n\r", {"A", "B"}},  // LF CR ends a line as CR LF does
      {"A\n\r\rB\n\r\nC", {"A", "", "B", "", "C"}},
      {"A\r\n\rB", {"A", "", "B"}},
      {"A\r\n\x1a" "B\r\n", {"A"}},
      {"A\x1a\r\n", {"A"}},
      {"\x1a", {}},
      {"N\0ll\x81" "ber\r\n"s, {"N\0ll\x81" "ber"s}},
      {longLine + "\r\nB", {longLine.substr(0, 255), "B"}},
      {std::string(255, 'y') + "\n", {std::string(255, 'y')}},
      // Line ends and byte 26 where one block of the file ends and the next begins.
      {block + "\r\nB", {block.substr(0, 255), "B"}},
      {block + "\n\rB\n\r", {block.substr(0, 255), "B"}},
      {block.substr(1) + "\r\nB", {block.substr(0, 255), "B"}},
      {block + "A\rB\x1a" "C\r\n", {block.substr(0, 255), "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    Put("T.TXT", c.bytes);
    TextReader reader = files_.OpenText("T.TXT");
    ASSERT_TRUE(reader.IsOpen());
    std::vector<Text> lines;
    while (!reader.Eof() && lines.size() < 10) lines.push_back(reader.ReadLine());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_TRUE(reader.Eof());
  }
}

// Huge files (sparse, so they take no room) are read as far as they are asked for,
// with far less memory than their size: the first line and a record of a 4 GiB file
// that is no vocabulary file, and the first line of a file that is one line of zeros
// (twice the memory allowed; larger would only take longer to read through).
TEST_F(FileSystemTest, AHugeFileIsReadOnlyAsFarAsAsked) {
  if (testing::kAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more memory than the limit allows";
  Put("HUGE.VOK", "Kein Vokabular\r\n");
  ASSERT_EQ(truncate(Host("HUGE.VOK").c_str(), int64_t{4} << 30), 0);
  Put("ZEROS.VOK", "");
  ASSERT_EQ(truncate(Host("ZEROS.VOK").c_str(), int64_t{512} << 20), 0);
  EXPECT_TRUE(testing::WithinMemoryLimit(256LL << 20, [&] {
    TextReader reader = files_.OpenText("HUGE.VOK");
    const bool firstLine = reader.ReadLine() == "Kein Vokabular" && !reader.Eof();
    const bool record = files_.ReadRecord("HUGE.VOK", 192) == "Kein Vokabular\r\n" + std::string(176, '\0');
    TextReader zeros = files_.OpenText("ZEROS.VOK");
    return firstLine && record && zeros.ReadLine() == std::string(255, '\0') && zeros.Eof();
  }));
}

TEST_F(FileSystemTest, OpeningWhatIsNoFileGivesAClosedReader) {
  MkDir("DIR");
  Put("DIR/T.TXT", "x");
  for (const char* path : {"MISSING.TXT", "DIR", "D:\\T.TXT", "NOPE\\T.TXT", "*.TXT", "DIR/T.TXT"}) {
    SCOPED_TRACE(path);
    TextReader reader = files_.OpenText(path);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), "");
  }
}

TEST_F(FileSystemTest, AWriterReplacesTheFileOnlyOnCommit) {
  Put("LISTE.VOK", "old\r\n");
  {
    TextWriter writer = files_.CreateText("LISTE.VOK");
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.WriteLine("eins"));
    EXPECT_EQ(Found("*.*"), (std::vector<Text>{"LISTE.VOK"}));  // the temporary stays unseen
    EXPECT_EQ(Get("LISTE.VOK"), "old\r\n");
  }
  EXPECT_EQ(Get("LISTE.VOK"), "old\r\n");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LISTE.VOK"}));

  TextWriter writer = files_.CreateText("LISTE.VOK");
  EXPECT_TRUE(writer.WriteLine("eins"));
  EXPECT_TRUE(writer.WriteLine(""));
  EXPECT_TRUE(writer.WriteLine("\x81" "ber"));
  EXPECT_TRUE(writer.Commit());
  EXPECT_FALSE(writer.IsOpen());
  EXPECT_FALSE(writer.WriteLine("late"));
  EXPECT_EQ(Get("LISTE.VOK"), "eins\r\n\r\n\x81" "ber\r\n");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LISTE.VOK"}));

  MkDir("DIR");
  for (const char* path : {"DIR", "NOPE\\X.TXT", "D:\\X.TXT", "X*.TXT", "DIR\\", "DIR/X.TXT"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(files_.CreateText(path).IsOpen());
  }
}

TEST_F(FileSystemTest, AFailedCreateWriteOrRenameLeavesTheOldFileByteForByte) {
  const std::string old = "alt\r\n\x1a\0z"s;
  struct Case {
    const char* what;
    FileFaults faults;
    bool record;
  } cases[] = {
      {"create", {.failCreateAt = 0}, false},
      {"second line", {.failWriteAt = 1}, false},
      {"rename", {.failRenameAt = 0}, false},
      {"record create", {.failCreateAt = 0}, true},
      {"record write", {.failWriteAt = 0}, true},
      {"record rename", {.failRenameAt = 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("LISTE.VOK", old);
    files_.Faults() = c.faults;
    bool ok;
    if (c.record) {
      ok = files_.WriteRecord("LISTE.VOK", "neu");
    } else {
      TextWriter writer = files_.CreateText("LISTE.VOK");
      ok = writer.IsOpen() && writer.WriteLine("eins") && writer.WriteLine("zwei") &&
           writer.Commit();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(Get("LISTE.VOK"), old);
    EXPECT_EQ(HostNames(), (std::vector<std::string>{"LISTE.VOK"}));
    // The fault hits once; the next attempt succeeds.
    EXPECT_TRUE(files_.WriteRecord("LISTE.VOK", "neu"));
    EXPECT_EQ(Get("LISTE.VOK"), "neu");
  }
}

// A program that ended in the middle of a save left its temporary file; the next
// save into that folder takes it away, but never one of a program still running.
TEST_F(FileSystemTest, ASaveRemovesTheTemporariesOfProgramsThatNoLongerRun) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string stale = ".lexomat-" + std::to_string(ended) + "-3.tmp";
  const std::string running = ".lexomat-" + std::to_string(getppid()) + "-0.tmp";
  const std::string foreign = ".lexomat-notes.tmp";
  for (const std::string& name : {stale, running, foreign}) Put(name, "half");

  TextWriter writer = files_.CreateText("LISTE.VOK");
  ASSERT_TRUE(writer.WriteLine("eins"));
  ASSERT_TRUE(writer.Commit());
  std::vector<std::string> expected = {running, foreign, "LISTE.VOK"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(HostNames(), expected);
}

// ---- Record files, deleting -----------------------------------------------------

TEST_F(FileSystemTest, RecordsAreReadWholeOrNotAtAll) {
  const std::string bytes = "0123\x1a\0\r\n89"s;
  ASSERT_TRUE(files_.WriteRecord("PREFS.DAT", bytes));
  EXPECT_EQ(Get("PREFS.DAT"), bytes);
  EXPECT_EQ(files_.ReadRecord("prefs.dat", 10), bytes);
  EXPECT_EQ(files_.ReadRecord("PREFS.DAT", 4), "0123");
  EXPECT_EQ(files_.ReadRecord("PREFS.DAT", 11), std::nullopt);
  EXPECT_EQ(files_.ReadRecord("MISSING.DAT", 1), std::nullopt);
  ASSERT_TRUE(files_.WriteRecord("PREFS.DAT", "ab"));
  EXPECT_EQ(Get("PREFS.DAT"), "ab");
}

TEST_F(FileSystemTest, DeleteAndExistsConcernFilesOnly) {
  Put("A.TXT", "x");
  MkDir("DIR");
  EXPECT_TRUE(files_.Exists("a.txt"));
  EXPECT_FALSE(files_.Exists("DIR"));
  EXPECT_FALSE(files_.Exists("B.TXT"));
  EXPECT_FALSE(files_.Delete("DIR"));
  EXPECT_FALSE(files_.Delete("B.TXT"));
  EXPECT_TRUE(files_.Delete("A.TXT"));
  EXPECT_FALSE(files_.Exists("A.TXT"));
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"DIR"}));
}

TEST_F(FileSystemTest, CanRemoveTellsWithoutTouchingWhetherDeleteWould) {
  MkDir("VOK");
  Put("VOK/A.VOK", "a");
  Put("VOK/RO.VOK", "r");
  chmod(Host("VOK/RO.VOK").c_str(), 0444);
  EXPECT_TRUE(files_.CanRemove("VOK\\a.vok"));
  EXPECT_FALSE(files_.CanRemove("VOK\\RO.VOK"));
  EXPECT_FALSE(files_.CanRemove("VOK\\B.VOK"));
  EXPECT_FALSE(files_.CanRemove("VOK"));
  chmod(Host("VOK").c_str(), 0555);  // a folder that lets nothing go, even for root
  EXPECT_FALSE(files_.CanRemove("VOK\\A.VOK"));
  chmod(Host("VOK").c_str(), 0755);
  EXPECT_EQ(Get("VOK/A.VOK"), "a");
}

TEST_F(FileSystemTest, HostPathResolvesExistingComponentsCaseInsensitively) {
  MkDir("vok");
  Put("vok/Latein.vok", "x");
  EXPECT_EQ(files_.HostPath("C:\\VOK\\LATEIN.VOK"), Host("vok/Latein.vok"));
  EXPECT_EQ(files_.HostPath("c:\\vok\\neu.txt"), Host("vok/NEU.TXT"));
  EXPECT_EQ(files_.HostPath("LPT1.PRN"), Host("LPT1.PRN"));
  EXPECT_EQ(files_.HostPath("NEU\\A.TXT"), Host("NEU/A.TXT"));
  EXPECT_EQ(files_.HostPath("D:\\A.TXT"), "");
  EXPECT_EQ(files_.HostPath("..\\A.TXT"), "");
}

// ---- SplitFileName -------------------------------------------------------------

TEST(SplitFileNameTest, SplitsAsThePcDoes) {
  struct Case {
    Text path, directory, name, extension;
  } cases[] = {
      {"C:\\VOK\\LATEIN.VOK", "C:\\VOK\\", "LATEIN", ".VOK"},
      {"NEU.TXT.BAK", "", "NEU", ".TXT"},
      {"A:X", "A:", "X", ""},
      {"..\\ABCDEFGHIJ.VOKABEL", "..\\", "ABCDEFGH", ".VOK"},
      {"c:latein.vok", "c:", "latein", ".vok"},
      {"C:\\VOK\\", "C:\\VOK\\", "", ""},
      {"LATEIN", "", "LATEIN", ""},
      {"LATEIN.", "", "LATEIN", "."},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SplitName split = SplitFileName(c.path);
    EXPECT_EQ(split.directory, c.directory);
    EXPECT_EQ(split.name, c.name);
    EXPECT_EQ(split.extension, c.extension);
  }
}

}  // namespace
}  // namespace lexomat
