// SPDX-License-Identifier: GPL-3.0-or-later
#include "vocab/extra_fields.h"

#include <gtest/gtest.h>

#include "vocabulary_store.h"

namespace lexomat {
namespace {

using testing::VocabularyStore;

// Checks the three optional texts of a vocabulary entry: how they are set, read, replaced and
// cleared, and what they cost. Each test works on a small store. Contents are read back through
// one helper that turns them into UTF-8, and heap use is measured as a difference from a figure
// taken before the block exists, so the word's own bytes drop out.
std::string Field(const VocabularyEntry& entry, int number) {
  return Utf8(GetExtraField(entry, number));
}

TEST(ExtraFields, AnEntryWithoutABlockHasThreeEmptyFields) {
  VocabularyStore s{"amo"};
  EXPECT_FALSE(HasExtraFields(s.list));
  for (int n : {1, 2, 3}) EXPECT_EQ(Field(*s.list.current, n), "") << n;
  // Clearing where nothing is set must leave the null pointer alone.
  ClearExtraFields(s.heap, *s.list.current);
  EXPECT_EQ(s.list.current->extraFields, nullptr);
}

TEST(ExtraFields, HoldTheThreeTextsCutTo35Characters) {
  const std::string long35(35, 'x');
  struct Case {
    std::string f1, f2, f3;
    // In the last case the first and third texts lose their 36th character, so 35 + 1 + 35 = 71
    // are counted.
    int64_t bytes;  // 3 length bytes and the characters
  } cases[] = {
      {"amavi", "amatum", "amare", 3 + 16},
      {"Perfekt", "", "", 3 + 7},
      {"a", "", "Supinum", 3 + 8},
      {long35 + "y", "b", long35 + "!", 3 + 71},
  };
  for (const Case& c : cases) {
    VocabularyStore s{"amo"};
    const int64_t used = s.Used();
    SetExtraFields(s.heap, *s.list.current, Cp437(c.f1), Cp437(c.f2), Cp437(c.f3));
    EXPECT_TRUE(HasExtraFields(s.list));
    EXPECT_EQ(Field(*s.list.current, 1), c.f1.substr(0, 35));
    EXPECT_EQ(Field(*s.list.current, 2), c.f2.substr(0, 35));
    EXPECT_EQ(Field(*s.list.current, 3), c.f3.substr(0, 35));
    EXPECT_EQ(s.Used() - used, c.bytes) << c.f1;
  }
}

TEST(ExtraFields, ANewBlockReplacesTheOldAndClearingReleasesIt) {
  VocabularyStore s{"amo", "bellum"};
  VocabularyEntry& amo = *s.Entry("amo");
  s.list.current = &amo;
  const int64_t used = s.Used();
  SetExtraFields(s.heap, amo, Cp437("Gänse"), "", "");
  SetExtraFields(s.heap, amo, "amavi", "amatum", "");
  EXPECT_EQ(Field(amo, 1), "amavi");
  EXPECT_EQ(Field(amo, 2), "amatum");
  EXPECT_EQ(Field(amo, 3), "");
  // Only the second block counts: amavi and amatum make 5 + 6 characters, and the 3 + 5 bytes of
  // Gänse are back on the heap.
  EXPECT_EQ(s.Used() - used, 3 + 11);

  s.list.current = s.Entry("bellum");
  EXPECT_FALSE(HasExtraFields(s.list));  // asks the current entry only

  ClearExtraFields(s.heap, amo);
  EXPECT_EQ(amo.extraFields, nullptr);
  EXPECT_EQ(s.Used(), used);
}

}  // namespace
}  // namespace lexomat
