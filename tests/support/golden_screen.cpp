// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/golden_screen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "pc/cp437.h"
#include "pc/utf8.h"
#include "support/test_pc.h"

namespace lexomat::testing {
namespace {

// Turns a screen into text that can be kept in a file, reads that text back and compares it with a
// screen cell by cell. CellsOf supplies the common form, a grid of Unicode glyphs and attributes,
// which SerialiseScreen writes out and ParseScreen rebuilds. MatchesGoldenScreen ties them
// together: two environment variables decide whether it compares, rewrites the stored file or
// refuses to. What SerialiseScreen writes and what ParseScreen accepts must be changed together.
constexpr int kColumns = TextScreen::kColumns;
constexpr int kRows = TextScreen::kRows;
constexpr char kHex[] = "0123456789ABCDEF";
// ParseScreen wants this line exactly, so changing one character of it makes the existing golden
// files unreadable until they are renewed.
constexpr char kHeading[] = "Lexomat 2 screen 80x25: glyphs (G), foregrounds (F), backgrounds (B)";

// Columns and rows count from 1, the cells from 0: column 80 of row 25 is 24 * 80 + 79 = 1999, the
// last cell.
int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }

// The label is four characters for a two-digit row, such as "G03|"; ParseScreen relies on the bar
// at index 3 and the content from index 4.
std::string RowLabel(char kind, int row) {
  char label[8];
  std::snprintf(label, sizeof label, "%c%02d|", kind, row);
  return label;
}

// Gives -1 for anything but the digits SerialiseScreen writes, lower-case letters included.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Glyph(char32_t glyph) {
  std::string out;
  AppendUtf8(out, glyph);
  return out;
}

std::string Attribute(uint8_t attribute) {
  return std::string("0x") + kHex[attribute >> 4] + kHex[attribute & 0x0F];
}

std::string GoldenPath(const std::string& name) {
  return std::string(LEXOMAT_GOLDEN_DIR) + "/" + name + ".screen";
}

// Only the exact value "1" renews; unset or any other value leaves the files to be compared.
bool Renewing() {
  const char* renew = std::getenv("LEXOMAT_RENEW_GOLDEN");
  return renew != nullptr && std::string(renew) == "1";
}

// CI sets CI (to "true"): there a golden file is only ever checked.
bool UnderCi() {
  // Unset, empty, "false" and "0" count as outside CI; any other value counts as CI.
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::string(ci) != "false" && std::string(ci) != "0";
}

}  // namespace

GoldenCells CellsOf(const TextScreen& screen) {
  GoldenCells cells;
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      Cell cell = screen.CellAt(column, row);
      cells[static_cast<size_t>(Index(column, row))] = {Cp437ToUnicode(cell.character),
                                                        cell.attribute};
    }
  return cells;
}

std::string SerialiseScreen(const TextScreen& screen) {
  GoldenCells cells = CellsOf(screen);
  auto at = [&](int column, int row) { return cells[static_cast<size_t>(Index(column, row))]; };
  std::string out = std::string(kHeading) + "\n";
  for (int row = 1; row <= kRows; ++row) {
    out += RowLabel('G', row);
    for (int column = 1; column <= kColumns; ++column) AppendUtf8(out, at(column, row).glyph);
    out += "|\n";
  }
  for (char kind : {'F', 'B'})
    for (int row = 1; row <= kRows; ++row) {
      std::string digits;
      bool blackOnly = true;
      for (int column = 1; column <= kColumns; ++column) {
        uint8_t attribute = at(column, row).attribute;
        // The low half of an attribute is the foreground, the high half the background: 0x1F gives
        // F in the F row and 1 in the B row.
        int digit = kind == 'F' ? attribute & 0x0F : attribute >> 4;
        blackOnly = blackOnly && digit == 0;
        digits += kHex[digit];
      }
      // A background row of zeros can be left out because ParseScreen starts with attribute 0.
      // Foreground rows are written even when all zero, since ParseScreen demands them.
      if (kind == 'B' && blackOnly) continue;
      out += RowLabel(kind, row) + digits + "|\n";
    }
  return out;
}

std::optional<GoldenCells> ParseScreen(const std::string& text) {
  GoldenCells cells;
  for (GoldenCell& cell : cells) cell = {U' ', 0};
  std::vector<bool> glyphSeen(kRows + 1), foregroundSeen(kRows + 1);
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeading) return std::nullopt;
  while (std::getline(lines, line)) {
    // Four label characters and the closing bar make 5; without this check the size() - 5 below
    // could wrap around.
    if (line.size() < 5 || line[3] != '|' || line.back() != '|') return std::nullopt;
    char kind = line[0];
    int row = (line[1] - '0') * 10 + (line[2] - '0');
    if (row < 1 || row > kRows) return std::nullopt;
    std::string_view content = std::string_view(line).substr(4, line.size() - 5);
    if (kind == 'G') {
      size_t at = 0;
      int column = 0;
      while (at < content.size()) {
        // DecodeUtf8At moves the position on by the bytes of one glyph. Glyphs differ in byte
        // length, so columns are counted here and not taken from the content's size.
        std::optional<char32_t> glyph = DecodeUtf8At(content, at);
        // The column is checked before the cell is written, so an overlong row cannot spill into
        // the next one.
        if (!glyph || ++column > kColumns) return std::nullopt;
        cells[static_cast<size_t>(Index(column, row))].glyph = *glyph;
      }
      if (column != kColumns) return std::nullopt;
      glyphSeen[static_cast<size_t>(row)] = true;
    } else if (kind == 'F' || kind == 'B') {
      if (content.size() != kColumns) return std::nullopt;
      for (int column = 1; column <= kColumns; ++column) {
        int digit = HexValue(content[static_cast<size_t>(column - 1)]);
        if (digit < 0) return std::nullopt;
        uint8_t& attribute = cells[static_cast<size_t>(Index(column, row))].attribute;
        // Each kind replaces its own half and keeps the other, so F and B rows may come in either
        // order: F then 1 gives 0x0F, then 0x1F.
        attribute = static_cast<uint8_t>(kind == 'F' ? (attribute & 0xF0) | digit
                                                     : (attribute & 0x0F) | (digit << 4));
      }
      if (kind == 'F') foregroundSeen[static_cast<size_t>(row)] = true;
    } else {
      return std::nullopt;
    }
  }
  // A missing background row is no error, but each of the 25 rows needs its glyphs and its
  // foregrounds.
  for (int row = 1; row <= kRows; ++row)
    if (!glyphSeen[static_cast<size_t>(row)] || !foregroundSeen[static_cast<size_t>(row)])
      return std::nullopt;
  return cells;
}

std::string DescribeDifferences(const GoldenCells& expected, const GoldenCells& actual, int limit) {
  std::string out;
  int count = 0;
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const GoldenCell& e = expected[static_cast<size_t>(Index(column, row))];
      const GoldenCell& a = actual[static_cast<size_t>(Index(column, row))];
      if (e == a) continue;
      // Counting goes on past the limit so that the total is right: 25 differences with a limit of
      // 20 list 20 cells and end in "5 more".
      if (++count > limit) continue;
      out += "  row " + std::to_string(row) + ", column " + std::to_string(column) +
             ": expected '" + Glyph(e.glyph) + "' " + Attribute(e.attribute) + ", actual '" +
             Glyph(a.glyph) + "' " + Attribute(a.attribute) + "\n";
    }
  if (count > limit) out += "  ... and " + std::to_string(count - limit) + " more\n";
  // The total is known only after the loop, so it is put in front here. Equal grids leave the text
  // empty, which MatchesGoldenScreen takes as a match.
  if (count > 0) out = std::to_string(count) + " cells differ:\n" + out;
  return out;
}

::testing::AssertionResult MatchesGoldenScreen(const TextScreen& screen, const std::string& name) {
  std::string path = GoldenPath(name);
  std::string text = SerialiseScreen(screen);
  std::string stored = ReadHostFile(path);
  // This stands before the renewing branch so that nothing is written under CI; it fails even when
  // the screen would match.
  if (Renewing() && UnderCi())
    return ::testing::AssertionFailure()
           << "LEXOMAT_RENEW_GOLDEN=1 under CI: golden screens are checked there, never renewed";
  if (Renewing()) {
    if (stored == text) {
      std::printf("golden screen %s unchanged\n", path.c_str());
    } else {
      // The temporary stream is closed at the end of the statement, so the file is complete before
      // the message. Binary mode keeps the line ends as they are.
      std::ofstream(path, std::ios::binary) << text;
      std::printf("golden screen %s renewed\n", path.c_str());
    }
    return ::testing::AssertionSuccess();
  }
  const char* howToRenew = "(after checking the screen, renew with tools/renew-golden-screens.sh)";
  // An empty file is reported like a missing one, before ParseScreen could call it malformed.
  if (stored.empty())
    return ::testing::AssertionFailure()
           << "no golden file " << path << " " << howToRenew << "\nthe screen:\n"
           << text;
  std::optional<GoldenCells> expected = ParseScreen(stored);
  if (!expected)
    return ::testing::AssertionFailure()
           << "golden file " << path << " is not a screen " << howToRenew;
  // Cells are compared, not texts, so a stored background row of zeros that SerialiseScreen would
  // omit makes no difference.
  std::string differences = DescribeDifferences(*expected, CellsOf(screen));
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "screen " << name << " differs from " << path << ": " << differences << howToRenew;
}

}  // namespace lexomat::testing
