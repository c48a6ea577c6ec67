// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "host/file_system_fixture.h"

namespace lexomat::testing {
namespace {

using namespace std::string_literals;

// ---- Search ------------------------------------------------------------------

TEST_F(FileSystemTest, SearchMatchesNameAndExtensionSeparatelyAsDosDoes) {
  for (const char* f :
       {"LATEIN.VOK", "latein2.vok", "ENGL.VOK", "LATEIN.BAK", "README", "A.B", "ABCDEFGH.TXT"}) {
    Put(f, "x");
  }
  MkDir("SUB");
  Put("SUB/INNER.VOK", "x");
  const std::vector<Text> allFiles = {"A.B",        "ABCDEFGH.TXT", "ENGL.VOK", "LATEIN.BAK",
                                      "LATEIN.VOK", "LATEIN2.VOK",  "README"};
  // SUB sorts after README, so appending it keeps the list in the order in which Found returns its
  // names.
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
  // Clearing the write bits on the host is what makes the file read-only in DOS terms.
  chmod(Host("RO.TXT").c_str(), 0444);
  Put(".hidden", "x");
  MkDir("DIR");

  // A mask of 0 still lists read-only files; only the hidden file and the folder need their bit in
  // the mask to appear.
  EXPECT_EQ(Found("*.*", 0), (std::vector<Text>{"PLAIN.TXT", "RO.TXT"}));
  std::map<Text, uint8_t> attributes;
  for (const DirectoryEntry& e : files_.Search("*.*", FileAttr::Any)) {
    attributes[e.name] = e.attributes;
  }
  // The two plain files, the folder and the hidden file. At the root no dot entries add to the
  // count.
  ASSERT_EQ(attributes.size(), 4u);
  EXPECT_EQ(attributes["PLAIN.TXT"] & (FileAttr::ReadOnly | FileAttr::Directory), 0);
  EXPECT_TRUE(attributes["RO.TXT"] & FileAttr::ReadOnly);
  EXPECT_TRUE(attributes["DIR"] & FileAttr::Directory);
  // ".hidden" has nothing before its dot and so is listed under an alias. The digits after "HID~"
  // come from a hash, so the search goes by the prefix alone.
  auto hidden = std::find_if(attributes.begin(), attributes.end(),
                             [](const auto& a) { return a.first.rfind("HID~", 0) == 0; });
  ASSERT_NE(hidden, attributes.end());
  EXPECT_TRUE(hidden->second & FileAttr::Hidden);
  // The two plain files and the hidden one; the folder stays out because its own bit is not in the
  // mask.
  EXPECT_EQ(Found("*.*", FileAttr::Hidden).size(), 3u);
  EXPECT_EQ(Found("*.*", FileAttr::Directory), (std::vector<Text>{"DIR", "PLAIN.TXT", "RO.TXT"}));
}

TEST_F(FileSystemTest, DotEntriesOnlyBelowTheRoot) {
  MkDir("VOK");
  Put("VOK/A.VOK", "x");
  // The default mask includes folders, so dot entries would show here if the root had them.
  EXPECT_EQ(Found("*.*"), (std::vector<Text>{"VOK"}));

  ASSERT_TRUE(files_.ChangeDirectory("VOK"));
  // Search is called directly, not through Found, because Found sorts: here the order itself is
  // tested, with the dot entries first.
  std::vector<DirectoryEntry> all = files_.Search("*.*", FileAttr::Any);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, ".");
  EXPECT_EQ(all[1].name, "..");
  EXPECT_EQ(all[0].attributes, FileAttr::Directory);
  EXPECT_EQ(all[1].attributes, FileAttr::Directory);
  // Both dot entries carry the directory attribute, so a mask of 0 drops them.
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
  // The working directory of the test process is noted here and compared at the end: changing the
  // DOS directory must not move the process itself.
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
  // A path is followed step by step, and rising above the root fails even if later steps would
  // lead back down. From C:\VOK, "SUB\..\..\..\VOK" goes to SUB, to VOK, to the root and then
  // above it, so it is refused although C:\VOK exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " cd " + c.path);
    // Each start is an absolute path, so a case does not depend on where the one before it ended.
    ASSERT_TRUE(files_.ChangeDirectory(c.start));
    EXPECT_EQ(files_.ChangeDirectory(c.path), c.ok);
    // Checked after failures too: a refused change must leave the directory at the start, not at
    // the last step that worked.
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
  // A.VOK does exist in the root, but the path climbs above the root first and so opens nothing.
  EXPECT_FALSE(files_.OpenText("C:\\..\\A.VOK").IsOpen());
  // The file need not exist: its path is formed in the current directory's host folder.
  EXPECT_EQ(files_.HostPath("NEU.TXT"), Host("VOK/NEU.TXT"));
}

// ---- Host names -----------------------------------------------------------------

TEST_F(FileSystemTest, HostNamesThatAreNo83NamesGetStableValidAliases) {
  const std::vector<std::string> hosts = {
      "my long list.vok", "toolongname.txt", "two.dots.txt", "a b",       "semi;colon",
      "bad\xff.txt",      ".profile",        "日本.txt",     "Übung.vok", "ok.vok"};
  // Every file holds its own host name, so that reading through a DOS name tells which host file
  // was reached.
  for (const std::string& h : hosts) Put(h, h);

  std::vector<DirectoryEntry> first = files_.Search("*.*", FileAttr::Any);
  // The second object shares nothing with the first but the folder. Equal listings therefore show
  // that an alias comes from what is on disk, not from the order of earlier calls.
  HostFileSystem other(root_);
  std::vector<DirectoryEntry> second = other.Search("*.*", FileAttr::Any);
  ASSERT_EQ(Names(first), Names(second));
  ASSERT_EQ(first.size(), hosts.size());

  // If two DOS names led to the same host file, the set would come out smaller than the list of
  // hosts and the comparison below would fail.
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
    // The 5 stands for "~" and four digits: stem "MYL" and extension ".VOK" make 3 + 5 + 4 = 12
    // characters. The length is compared first, which keeps the index and the substrings within
    // the name.
    return std::any_of(names.begin(), names.end(), [&](const Text& n) {
      if (n.size() != stem.size() + 5 + extension.size() || n.compare(0, stem.size(), stem) != 0 ||
          n[stem.size()] != '~' || n.substr(stem.size() + 5) != extension)
        return false;
      return n.substr(stem.size() + 1, 4).find_first_not_of("0123456789ABCDEF") ==
             std::string::npos;
    });
  };
  EXPECT_TRUE(has("MYL", ".VOK"));
  EXPECT_TRUE(has("TOO", ".TXT"));
  EXPECT_TRUE(has("PRO", ""));
  EXPECT_TRUE(has("", ".TXT"));  // 日本 has no letter of the code page
  EXPECT_NE(std::find(names.begin(), names.end(), Text("OK.VOK")), names.end());
  // Ü is in the code page, so this name is only put in upper case and needs no alias.
  EXPECT_NE(std::find(names.begin(), names.end(), Cp437("ÜBUNG.VOK")), names.end());
}

TEST_F(FileSystemTest, AnAliasYieldsToARealNameAndAliasesStayDistinct) {
  // These names share one stem and extension, so only the four hex digits tell them apart. With
  // 65536 values, 2000 evenly spread hashes would give about 30 clashing pairs (2000 * 1999 / 2 /
  // 65536), so clashes have to be resolved.
  for (int i = 0; i < 2000; ++i) Put("long name number " + std::to_string(i) + ".vok", "x");
  Put("my long list.vok", "long\r\n");
  std::vector<Text> names = Found("MYL*.VOK");
  ASSERT_EQ(names.size(), 1u);
  const Text alias = names[0];
  // Now a host file really bears the name that was an alias a moment ago. The real name must win,
  // and the long name must move to another alias.
  Put(alias, "literal\r\n");

  HostFileSystem fresh(root_);
  std::vector<Text> all = Names(fresh.Search("*.*", FileAttr::Any));
  // The 2000 numbered files, the long list and the literal file.
  EXPECT_EQ(all.size(), 2002u);
  // The list is sorted, so equal names would be neighbours and one pass finds them.
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_TRUE(std::all_of(all.begin(), all.end(), IsValid83));
  EXPECT_EQ(fresh.OpenText(alias).ReadLine(), "literal");
  std::vector<Text> myl = Names(fresh.Search("MYL*.VOK", 0));
  ASSERT_EQ(myl.size(), 2u);
  // Of the two names one is the literal file; the other must be the new alias of the long name.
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
    // Exactly two names are expected, which holds in each round only because the round before
    // deleted both of its files.
    std::vector<Text> names = Found("*.*");
    ASSERT_EQ(names.size(), 2u);
    // The last 4 bytes are ".vok". Only the letter before them is converted, since its UTF-8 form
    // and its code page form differ.
    const Text own = Cp437(pair.own.substr(0, pair.own.size() - 4)) + ".VOK";
    ASSERT_NE(std::find(names.begin(), names.end(), own), names.end());
    const Text alias = names[0] == own ? names[1] : names[0];
    EXPECT_NE(alias.find('~'), Text::npos);
    EXPECT_EQ(files_.OpenText(own).ReadLine(), pair.own);
    EXPECT_EQ(files_.OpenText(alias).ReadLine(), pair.lookalike);

    ASSERT_TRUE(files_.Delete(own));
    EXPECT_EQ(HostNames(), std::vector<std::string>{pair.lookalike});
    // The lookalike keeps its alias even when the glyph's own file is gone; it does not take over
    // the free name.
    EXPECT_EQ(Found("*.*"), std::vector<Text>{alias});
    ASSERT_TRUE(files_.Delete(alias));
    EXPECT_TRUE(HostNames().empty());
  }
}

// More long names than one alias form has room for, all with the same first letters
// and extension: every one still gets a name of its own, and the listing costs time
// in proportion to the folder's size.
TEST_F(FileSystemTest, AFolderOfMoreThan65536LongNamesListsEveryOneApart) {
  // Four hex digits give 65536 aliases, so at least 4464 of these names need another form.
  constexpr int kNames = 70'000;
  for (int i = 0; i < kNames; ++i) {
    // O_EXCL makes a repeated name an error, so the count below rests on files that were really
    // created. Closing each at once keeps the loop within the descriptor limit.
    const int fd = open(Host("long name " + std::to_string(i) + ".vok").c_str(),
                        O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << i;
    close(fd);
  }
  // A real file in the shape of an alias: no long name may be given this one.
  Put("LON~0000.VOK", "real\r\n");
  std::vector<Text> names = Found("*.VOK", 0);
  ASSERT_EQ(names.size(), kNames + 1u);
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  EXPECT_TRUE(std::all_of(names.begin(), names.end(), IsValid83));
  EXPECT_EQ(files_.OpenText("LON~0000.VOK").ReadLine(), "real");
}

// Of two names that differ only in case the first in byte order keeps the DOS name
// and the other is reached by its alias: each opens, is replaced and is deleted as
// its own file, and folders alike.
TEST_F(FileSystemTest, NamesDifferingOnlyInCaseAreEachAFileOfTheirOwn) {
  Put("LATEIN.VOK", "upper\r\n");
  Put("Latein.vok", "lower\r\n");
  MkDir("SUB");
  MkDir("sub");
  Put("SUB/UPPER.TXT", "x");
  Put("sub/LOWER.TXT", "x");

  const std::vector<Text> vok = Found("*.VOK");
  ASSERT_EQ(vok.size(), 2u);
  // E sorts before "~", so the plain name comes first and the alias second.
  EXPECT_EQ(vok[0], "LATEIN.VOK");
  const Text alias = vok[1];
  EXPECT_EQ(alias.substr(0, 4), "LAT~");
  // "LAT~" and four digits fill all 8 places of the name, so the extension starts at index 8.
  EXPECT_EQ(alias.substr(8), ".VOK");
  EXPECT_EQ(files_.OpenText("latein.vok").ReadLine(), "upper");
  EXPECT_EQ(files_.OpenText(alias).ReadLine(), "lower");

  const std::vector<Text> folders = Found("SU*", FileAttr::Directory);
  ASSERT_EQ(folders.size(), 2u);
  // The case typed does not choose between the two folders: "sub" means the DOS name SUB, which
  // belongs to the first in byte order, and that is the one holding UPPER.TXT.
  ASSERT_TRUE(files_.ChangeDirectory("sub"));
  EXPECT_TRUE(files_.Exists("UPPER.TXT"));
  EXPECT_FALSE(files_.Exists("LOWER.TXT"));
  // The leading backslash is needed because the current directory is now SUB, where the other
  // folder's alias does not exist.
  ASSERT_TRUE(files_.ChangeDirectory("\\" + (folders[0] == "SUB" ? folders[1] : folders[0])));
  EXPECT_TRUE(files_.Exists("LOWER.TXT"));
  ASSERT_TRUE(files_.ChangeDirectory("\\"));

  // Replacing either leaves the other as it was, and adds no file.
  for (const Text& name : {Text("LATEIN.VOK"), alias}) {
    TextWriter writer = files_.CreateText(name);
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_TRUE(writer.WriteLine("new " + name));
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(Get("LATEIN.VOK"), "new LATEIN.VOK\r\n");
  // The text holds the alias, but it landed in the file with its old host spelling: saving through
  // an alias must not create a file named after it.
  EXPECT_EQ(Get("Latein.vok"), "new " + alias + "\r\n");
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LATEIN.VOK", "Latein.vok", "SUB", "sub"}));

  // Deleting the alias takes the later file only; the first stays byte for byte.
  ASSERT_TRUE(files_.Delete(alias));
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LATEIN.VOK", "SUB", "sub"}));
  EXPECT_EQ(Get("LATEIN.VOK"), "new LATEIN.VOK\r\n");
  EXPECT_EQ(Found("*.VOK"), std::vector<Text>{"LATEIN.VOK"});

  // And the other way round: the later file, alone now, is LATEIN.VOK again.
  Put("Latein.vok", "lower\r\n");
  // Despite the spelling, this deletes the capital LATEIN.VOK, which holds the DOS name while both
  // exist.
  ASSERT_TRUE(files_.Delete("Latein.Vok"));
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"Latein.vok", "SUB", "sub"}));
  EXPECT_EQ(Get("Latein.vok"), "lower\r\n");
  EXPECT_EQ(files_.OpenText("LATEIN.VOK").ReadLine(), "lower");
}

TEST_F(FileSystemTest, SavingFindsTheExistingHostNameAndNewFilesAreUpperCase) {
  Put("latein.vok", "old\r\n");
  MkDir("vok");
  struct Case {
    Text path;
    std::string host;
  } cases[] = {
      {"LATEIN.VOK", "latein.vok"},        {"neu.txt", "NEU.TXT"},
      {Cp437("übung.vok"), "ÜBUNG.VOK"},   {"c:\\Vok\\x.txt", "vok/X.TXT"},
      {"LANGERNAME.TEXT", "LANGERNA.TEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    // An existing file is found whatever its case and keeps its host spelling. A new name is put
    // in upper case and cut to 8 + 3, so LANGERNAME.TEXT becomes LANGERNA.TEX.
    TextWriter writer = files_.CreateText(c.path);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.WriteLine("new"));
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(Get(c.host), "new\r\n");
    // HostPath must agree with where the save went, so it is asked only after the commit.
    EXPECT_EQ(files_.HostPath(c.path), Host(c.host));
  }
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"LANGERNA.TEX", "NEU.TXT", "latein.vok", "vok",
                                                   "ÜBUNG.VOK"}));
  EXPECT_TRUE(files_.Exists(Cp437("ÜBUNG.VOK")));
}

TEST_F(FileSystemTest, OddHostEntriesAreSkippedWithoutHarm) {
  Put("REAL.TXT", "real\r\n");
  ASSERT_EQ(symlink("REAL.TXT", Host("LINK.TXT").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", Host("BROKEN.LNK").c_str()), 0);
  ASSERT_EQ(mkfifo(Host("FIFO").c_str(), 0644), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  // The braces zero the structure, and the strict length check below leaves at least one zero byte
  // after the copied path to end it.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string sockPath = Host("SOCK");
  ASSERT_LT(sockPath.size(), sizeof address.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), address.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing the socket does not remove its entry from the folder, so SOCK is still there to be met
  // by the search.
  close(sock);
  MkDir("LOCKED");
  chmod(Host("LOCKED").c_str(), 0);

  // The link to a regular file counts as a file, and the locked folder is listed although it
  // cannot be entered by its mode. The broken link, the FIFO and the socket do not appear.
  EXPECT_EQ(Found("*.*"), (std::vector<Text>{"LINK.TXT", "LOCKED", "REAL.TXT"}));
  EXPECT_EQ(files_.OpenText("LINK.TXT").ReadLine(), "real");
  // A plain blocking open of a FIFO without a writer would wait forever, so this call must also
  // return.
  EXPECT_FALSE(files_.OpenText("FIFO").IsOpen());
  EXPECT_FALSE(files_.Exists("BROKEN.LNK"));
  EXPECT_FALSE(files_.Delete("SOCK"));
}

}  // namespace
}  // namespace lexomat::testing
