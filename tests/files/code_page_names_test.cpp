// SPDX-License-Identifier: GPL-3.0-or-later
// Host names in the PC's code page: a host file whose letters the code page holds is
// opened, saved and listed under its own DOS name, and a new file takes those letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/vocabulary_file.h"
#include "support/code_page_text.h"
#include "support/vocabulary_machine.h"
#include "support/vocabulary_text.h"

namespace lexomat {
namespace {

using Machine = testing::VocabularyMachine;
using testing::InCodePage;

// A vocabulary file of one word, its lines in the code page's bytes.
std::string OneWordFile(const CodePage& page, std::string_view word, std::string_view meaning) {
  std::string bytes;
  for (std::string_view line : {std::string_view("Lexomat by Quendril"), std::string_view("Fremd"),
                                std::string_view(), std::string_view(), std::string_view(), word,
                                std::string_view(), meaning, std::string_view()}) {
    bytes += InCodePage(page, line) + "\r\n";
  }
  return bytes;
}

// The vocabulary files of the host folder.
std::vector<std::string> HostNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name.size() > 4 && (name.ends_with(".vok") || name.ends_with(".VOK"))) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<Text> Listed(Machine& m, const Text& pattern) {
  std::vector<Text> names;
  for (const DirectoryEntry& e : m.t.files.Search(pattern, FileAttr::Any)) names.push_back(e.name);
  return names;
}

TEST(CodePageNames, AHostFileIsOpenedSavedAndListedUnderItsOwnName) {
  const struct Case {
    int page;
    std::string host;     // the file on the host
    std::string dos;      // its DOS name
    std::string typed;    // the name as a user may type it
    std::string pattern;  // a search pattern in small letters that finds it
    std::string word;     // the file's one word
    std::string newName;  // a new file saved under that name ...
    std::string newHost;  // ... is this host file
  } cases[] = {
      {852, "żaba.vok", "ŻABA.VOK", "C:\\żaba.Vok", "ż*.vok", "żaba", "ŁÓDŹ.VOK", "ŁÓDŹ.VOK"},
      {852, "řeka.vok", "ŘEKA.VOK", "řEKA.VOK", "ře*.*", "řeka", "mąka.vok", "MĄKA.VOK"},
      {866, "слово.vok", "СЛОВО.VOK", "Слово.vok", "сл*.vok", "слово", "дом.vok", "ДОМ.VOK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    Machine m;
    m.t.codePage = *CodePage::Load(c.page);
    const CodePage& page = m.t.codePage;
    const std::string file = OneWordFile(page, c.word, "Wort");
    m.t.folder.Write(c.host, file);

    EXPECT_EQ(Listed(m, "*.VOK"), std::vector<Text>{InCodePage(page, c.dos)});
    EXPECT_EQ(Listed(m, InCodePage(page, c.pattern)), std::vector<Text>{InCodePage(page, c.dos)});
    ASSERT_TRUE(
        m.t.Run([&] { ReadVocabularyFile(m.t.pc, m.run, m.run.list, InCodePage(page, c.typed)); }));
    EXPECT_EQ(m.Message(), "");
    ASSERT_NE(m.run.list.First(), nullptr);
    EXPECT_EQ(m.run.list.First()->word, InCodePage(page, c.word));

    // Saving under its name replaces the host file; a new name is a new host file
    // named in the code page's letters, listed under that name.
    ASSERT_TRUE(
        m.t.Run([&] { WriteVocabularyFile(m.t.pc, m.run, m.run.list, InCodePage(page, c.dos)); }));
    ASSERT_TRUE(m.t.Run(
        [&] { WriteVocabularyFile(m.t.pc, m.run, m.run.list, InCodePage(page, c.newName)); }));
    EXPECT_EQ(m.Message(), "");
    std::vector<std::string> expected = {c.host, c.newHost};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(HostNames(m.t.folder.Path()), expected);
    EXPECT_EQ(m.t.folder.Read(c.host), file);
    EXPECT_EQ(m.t.folder.Read(c.newHost), file);
    std::vector<Text> both = {InCodePage(page, c.dos), InCodePage(page, c.newHost)};
    std::sort(both.begin(), both.end());
    std::vector<Text> listed = Listed(m, "*.VOK");
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, both);
  }
}

// Under code page 437 those names have letters it lacks: they show as aliases, as
// ever, and the file behind an alias is opened as any other.
TEST(CodePageNames, UnderCodePage437TheyStayAliases) {
  for (const char* host : {"żaba.vok", "слово.vok"}) {
    SCOPED_TRACE(host);
    Machine m;
    m.t.folder.Write(host, OneWordFile(m.t.codePage, "rana", "Frosch"));
    const std::vector<Text> listed = Listed(m, "*.VOK");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NE(listed[0].find('~'), Text::npos) << Utf8(listed[0]);
    ASSERT_TRUE(m.t.Run([&] { ReadVocabularyFile(m.t.pc, m.run, m.run.list, listed[0]); }));
    ASSERT_NE(m.run.list.First(), nullptr);
    EXPECT_EQ(m.run.list.First()->word, "rana");
  }
}

}  // namespace
}  // namespace lexomat
