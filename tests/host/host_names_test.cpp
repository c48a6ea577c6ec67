// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/code_page_text.h"
#include "support/vocabulary_text.h"

namespace lexomat {
namespace {

using testing::InCodePage;

// Host name -> DOS name, for names given in the order of the vector.
std::map<std::string, Text> Named(const std::vector<std::string>& hosts) {
  const std::vector<Text> dos = DosNamesOf(hosts, CodePage::Pc437());
  std::map<std::string, Text> named;
  for (size_t i = 0; i < hosts.size(); ++i) named[hosts[i]] = dos[i];
  return named;
}

// An alias of the form STEM~XXXX.EXT, four hex digits.
bool IsAlias(const Text& name, const Text& stem, const Text& extension) {
  if (name.size() != stem.size() + 5 + extension.size()) return false;
  if (name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '~') return false;
  if (name.substr(stem.size() + 5) != extension) return false;
  return name.substr(stem.size() + 1, 4).find_first_not_of("0123456789ABCDEF") == Text::npos;
}

// Of names that differ only in case, the first in byte order keeps the DOS name and
// every other gets an alias of its own; the answer is the same in every order of the
// listing.
TEST(DosNamesOf, NamesDifferingOnlyInCaseGetAliasesAfterTheFirstInByteOrder) {
  const struct Case {
    std::vector<std::string> hosts;
    std::string keeper;  // the host name that keeps the DOS name
    Text dos;
    Text stem, extension;  // of the others' aliases
  } cases[] = {
      {{"Latein.vok", "LATEIN.VOK"}, "LATEIN.VOK", "LATEIN.VOK", "LAT", ".VOK"},
      {{"latein.vok", "Latein.vok", "LATEIN.VOK"}, "LATEIN.VOK", "LATEIN.VOK", "LAT", ".VOK"},
      {{"ä.vok", "Ä.vok"}, "Ä.vok", Cp437("Ä.VOK"), Cp437("Ä"), ".VOK"},
      {{"übung.vok", "Übung.VOK"}, "Übung.VOK", Cp437("ÜBUNG.VOK"), Cp437("ÜBU"), ".VOK"},
      {{"sub", "SUB"}, "SUB", "SUB", "SUB", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> hosts = c.hosts;
    std::sort(hosts.begin(), hosts.end());
    const std::map<std::string, Text> sorted = Named(hosts);
    SCOPED_TRACE(c.keeper);
    EXPECT_EQ(sorted.at(c.keeper), c.dos);
    std::vector<Text> aliases;
    for (const auto& [host, dos] : sorted) {
      if (host == c.keeper) continue;
      EXPECT_TRUE(IsAlias(dos, c.stem, c.extension)) << host << " -> " << dos;
      aliases.push_back(dos);
    }
    std::sort(aliases.begin(), aliases.end());
    EXPECT_EQ(std::adjacent_find(aliases.begin(), aliases.end()), aliases.end());
    // Every other order of the listing gives every name the same DOS name.
    while (std::next_permutation(hosts.begin(), hosts.end())) {
      EXPECT_EQ(Named(hosts), sorted);
    }
  }
}

// Names that differ in more than case keep their own names beside each other, and a
// name alone in its letter case is the DOS name in upper case.
TEST(DosNamesOf, NamesOfOneCaseKeepTheirOwnNames) {
  EXPECT_EQ(DosNamesOf({"latein.vok"}, CodePage::Pc437()), std::vector<Text>{"LATEIN.VOK"});
  EXPECT_EQ(DosNamesOf({"Latein.vok", "latein.vo"}, CodePage::Pc437()),
            (std::vector<Text>{"LATEIN.VOK", "LATEIN.VO"}));
  EXPECT_EQ(DosNamesOf({"a.vok", "ä.vok"}, CodePage::Pc437()),
            (std::vector<Text>{"A.VOK", Cp437("Ä.VOK")}));
}

// A host name whose letters the code page holds is a DOS name of its own, in the
// capitals of that code page; where the page lacks a letter the name takes an alias
// of the letters it has. Names that differ only in case meet in every code page.
TEST(DosNamesOf, LettersOfTheCodePageMakeDosNamesAndOthersAliases) {
  const struct Case {
    int page;
    std::vector<std::string> hosts;
    std::vector<std::string> dos;  // readable; empty for an alias
    std::vector<std::string> aliasStems;
    std::string extension;
  } cases[] = {
      {852, {"żaba.vok"}, {"ŻABA.VOK"}, {""}, ".VOK"},
      {852, {"Łódź.vok", "mąka.ść"}, {"ŁÓDŹ.VOK", "MĄKA.ŚĆ"}, {"", ""}, ""},
      {852, {"řeka.txt"}, {"ŘEKA.TXT"}, {""}, ".TXT"},
      {852, {"§1.txt"}, {"§1.TXT"}, {""}, ".TXT"},  // 0xF5, not the control code 0x15
      {852, {"Żaba.vok", "żaba.vok"}, {"ŻABA.VOK", ""}, {"", "ŻAB"}, ".VOK"},
      {852, {"слово.vok"}, {""}, {""}, ".VOK"},
      {866, {"слово.vok"}, {"СЛОВО.VOK"}, {""}, ".VOK"},
      {866,
       {"Дом.vok", "дом.vok", "ОКНО.VOK"},
       {"ДОМ.VOK", "", "ОКНО.VOK"},
       {"", "ДОМ", ""},
       ".VOK"},
      {866, {"żaba.vok"}, {""}, {"ABA"}, ".VOK"},
      {437, {"żaba.vok"}, {""}, {"ABA"}, ".VOK"},
      {437, {"слово.vok"}, {""}, {""}, ".VOK"},
      {437, {"Łódź.vok"}, {""}, {"óD"}, ".VOK"},  // 437 has no capital ó
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + c.hosts[0]);
    const std::optional<CodePage> page = CodePage::Load(c.page);
    ASSERT_TRUE(page.has_value());
    const std::vector<Text> dos = DosNamesOf(c.hosts, *page);
    ASSERT_EQ(dos.size(), c.hosts.size());
    for (size_t i = 0; i < dos.size(); ++i) {
      if (!c.dos[i].empty()) {
        EXPECT_EQ(dos[i], InCodePage(*page, c.dos[i])) << c.hosts[i];
      } else {
        EXPECT_TRUE(IsAlias(dos[i], InCodePage(*page, c.aliasStems[i]), c.extension))
            << c.hosts[i] << " -> " << Utf8(dos[i]);
      }
    }
  }
}

// The host name a new file takes is the DOS name in the code page's letters, and the
// listing shows that host name under the same DOS name again.
TEST(HostNameOf, TheCodePagesLettersComeBackAsTheSameDosName) {
  const struct Case {
    int page;
    std::string dos;
  } cases[] = {{437, "ÜBUNG.VOK"},
               {852, "ŻABA.VOK"},
               {852, "ŘEKA.TXT"},
               {850, "§1.TXT"},
               {866, "СЛОВО.VOK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    const std::optional<CodePage> page = CodePage::Load(c.page);
    ASSERT_TRUE(page.has_value());
    const Text dos = InCodePage(*page, c.dos);
    EXPECT_EQ(HostNameOf(dos, *page), c.dos);
    EXPECT_EQ(DosNamesOf({HostNameOf(dos, *page)}, *page), std::vector<Text>{dos});
  }
}

}  // namespace
}  // namespace lexomat
