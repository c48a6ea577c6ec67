// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/select_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/drawing.h"
#include "support/test_pc.h"

namespace lexomat {
namespace {

using testing::TestPc;

constexpr int kLeft = 27, kTop = 5, kBottom = 21;  // the save command's box: 9 list rows
constexpr int kFirstListRow = kTop + 5;

// The dialog on a test PC whose drive C: holds the folders and files a test makes.
struct FileDialog {
  explicit FileDialog(int64_t heapSize = AccountedHeap::kProgramSize) : t(heapSize) {}

  void Folder(const std::string& name) const {
    std::filesystem::create_directories(t.folder.File(name));
  }
  void File(const std::string& name) const {
    std::filesystem::create_directories(std::filesystem::path(t.folder.File(name)).parent_path());
    t.folder.Write(name, "x");
  }

  // Runs the dialog to its end (true) or to the end of the script (false).
  bool Open(const Text& path = "", const Text& wildcard = "*.VOK", int left = kLeft, int top = kTop,
            int bottom = kBottom) {
    return t.Run([&] {
      result =
          SelectFile(t.pc, run, left, top, bottom, path, wildcard, Cp437("Wählen Sie die Datei"));
    });
  }

  // The names on the list rows, trimmed, up to the first empty row.
  std::vector<std::string> Shown(int rows = 9) const {
    std::vector<std::string> names;
    for (int row = kFirstListRow; row < kFirstListRow + rows; ++row) {
      std::string cells = t.TextAt(kLeft + 2, row, 23);
      cells.erase(cells.find_last_not_of(' ') + 1);
      if (cells.empty()) break;
      names.push_back(cells);
    }
    return names;
  }

  // The name on the highlighted row.
  std::string Selected() const {
    for (int row = kFirstListRow; row <= kBottom - 3; ++row) {
      if (t.ColourAt(kLeft + 2, row) == LightRed) return t.TextAt(kLeft + 2, row, 12);
    }
    return "";
  }

  std::string PathLine() const { return t.TextAt(kLeft + 2, kTop + 3, 22); }

  TestPc t;
  RunState run{t.heap};
  Text result = "(nicht beendet)";
};

TEST(SelectFile, DrawsTheBoxCellForCell) {
  FileDialog d;
  d.Folder("VOK");
  d.File("LATEIN.VOK");
  d.t.keyboard.Then([&] {
    const std::vector<std::string> box = {
        "╔════════════════════════╗",   // 5  title frame
        "║ Wählen Sie die Datei   ║",   // 6
        "╠════════════════════════╣",   // 7
        "║ C:\\                    ║",  // 8  path line
        "╠════════════════════════╣",   // 9
        "║ VOK               (DIR)║",   // 10 list
        "║ LATEIN  .VOK           ║",   // 11
        "║                        ║",  "║                        ║", "║                        ║",
        "║                        ║",  "║                        ║", "║                        ║",
        "║                        ║",  // 18
        "╠══════════╦════════╦════╣",  // 19 key fields
        "║ Laufwerk ║  Edit  ║ OK ║",  // 20
        "╚══════════╩════════╩════╝",  // 21
    };
    for (int row = kTop; row <= kBottom; ++row) {
      EXPECT_EQ(d.t.TextAt(kLeft, row, 26), box[row - kTop]) << "row " << row;
    }
    EXPECT_EQ(d.t.TextAt(kLeft - 1, 10, 1), " ");
    EXPECT_EQ(d.t.ColourAt(29, 6), LightRed);   // title
    EXPECT_EQ(d.t.ColourAt(29, 8), LightCyan);  // path line
    EXPECT_EQ(d.t.ColourAt(29, 10), LightRed);  // the selected record
    EXPECT_EQ(d.t.ColourAt(47, 10), Red);       // (DIR)
    EXPECT_EQ(d.t.ColourAt(29, 11), Red);
    EXPECT_EQ(d.t.ColourAt(29, 20), LightRed);  // L
    EXPECT_EQ(d.t.ColourAt(30, 20), Cyan);      // aufwerk
    EXPECT_EQ(d.t.ColourAt(41, 20), LightRed);  // E
    EXPECT_EQ(d.t.ColourAt(42, 20), Cyan);
    EXPECT_EQ(d.t.ColourAt(49, 20), LightRed);  // O
    EXPECT_EQ(d.t.ColourAt(50, 20), Cyan);
  });
  d.t.keyboard.Type("\x1b");
  ASSERT_TRUE(d.Open());
  EXPECT_EQ(d.result, "");
}

TEST(SelectFile, ListsRootDirectoriesThenMatchingFilesEachByName) {
  FileDialog d;
  for (const char* folder : {"ZETA", "DATEN.TXT", "ALPHA"}) d.Folder(folder);
  for (const char* file : {"LATEIN.VOK", "ABC.VOK", "README.TXT"}) d.File(file);
  d.t.keyboard.Then([&] {
    // A directory is listed whatever its name, a file only when it matches.
    EXPECT_EQ(d.Shown(), (std::vector<std::string>{
                             "ALPHA             (DIR)", "DATEN   .TXT      (DIR)",
                             "ZETA              (DIR)", "ABC     .VOK", "LATEIN  .VOK"}));
  });
  EXPECT_FALSE(d.Open());
}

TEST(SelectFile, ASubdirectoryBeginsWithRootAndParent) {
  FileDialog d;
  for (const char* folder : {"VOK/ALT", "VOK/$ANDERE", "VOK/NEU"}) d.Folder(folder);
  for (const char* file : {"VOK/LATEIN.VOK", "VOK/-ERST.VOK"}) d.File(file);
  d.t.keyboard.Then([&] {
    // "$" and "-" sort before "." by code, so ".." is not always second.
    EXPECT_EQ(d.Shown(), (std::vector<std::string>{
                             "\\                 (DIR)", "$ANDERE           (DIR)",
                             "..                (DIR)", "ALT               (DIR)",
                             "NEU               (DIR)", "-ERST   .VOK", "LATEIN  .VOK"}));
    EXPECT_EQ(d.PathLine(), "C:\\VOK\\               ");
  });
  // Written relative and in lower case, the start path is entered as VOK.
  EXPECT_FALSE(d.Open("vok"));
}

TEST(SelectFile, ANameWithoutExtensionIsPaddedToEightCharacters) {
  FileDialog d;
  d.File("NOTIZ");
  d.File("LATEIN.VOK");
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.t.TextAt(29, 10, 22), "LATEIN  .VOK          ");
    EXPECT_EQ(d.t.TextAt(29, 11, 22), "NOTIZ                 ");
  });
  EXPECT_FALSE(d.Open("", "*.*"));
}

// With 9 list rows and the 20 files A01.VOK to A20.VOK: the first shown and the
// selected record after each key.
TEST(SelectFile, MovingKeysScrollTheWindowByTheirRules) {
  FileDialog d;
  for (int i = 1; i <= 20; ++i)
    d.File("A" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".VOK");
  struct Step {
    std::vector<uint8_t> keys;
    const char* first;
    const char* selected;
  } steps[] = {
      {{Scan::Down, Scan::Down, Scan::Down, Scan::Down, Scan::Down, Scan::Down, Scan::Down,
        Scan::Down},
       "A01",
       "A09"},
      {{Scan::Down}, "A02", "A10"},  // from the ninth row the window moves on by one
      {{Scan::Up}, "A02", "A09"},
      {{Scan::Up, Scan::Up, Scan::Up, Scan::Up, Scan::Up, Scan::Up, Scan::Up}, "A02", "A02"},
      {{Scan::Up}, "A01", "A01"},
      {{Scan::Up}, "A01", "A01"},
      {{Scan::PgDn}, "A01", "A09"},  // to the last row
      {{Scan::PgDn}, "A09", "A17"},  // window and selection on by 8
      {{Scan::End}, "A12", "A20"},   // the last record on the last row
      {{Scan::PgDn}, "A12", "A20"},
      {{Scan::Down}, "A12", "A20"},
      {{Scan::PgUp}, "A12", "A12"},                          // to the first row
      {{Scan::PgUp}, "A04", "A04"},                          // window back by 8
      {{Scan::PgUp}, "A01", "A01"},                          // not beyond the first record
      {{Scan::PgDn, Scan::PgDn, Scan::PgDn}, "A12", "A20"},  // stops at the last record
      {{Scan::Home}, "A01", "A01"},
      {{Scan::Left, Scan::F1}, "A01", "A01"},  // other extended keys do nothing
  };
  for (const Step& step : steps) {
    for (uint8_t key : step.keys) d.t.keyboard.Press(key);
    d.t.keyboard.Then([&] {
      std::string first = d.Shown().empty() ? "" : d.Shown()[0].substr(0, 3);
      EXPECT_EQ(first, step.first) << "selected " << step.selected;
      EXPECT_EQ(d.Selected().substr(0, 3), step.selected);
      EXPECT_EQ(d.Shown().size(), 9u);
    });
  }
  EXPECT_FALSE(d.Open());
}

// Thousands of files made in an order of their own are listed by name, whichever
// window of them is shown.
TEST(SelectFile, AFolderOfThousandsOfFilesIsListedByName) {
  FileDialog d;
  d.Folder("VOK/ZZZ");
  for (int i = 0; i < 3'000; ++i)
    d.File("VOK/F" + std::to_string((i * 7'919) % 3'000 + 10'000) + ".VOK");
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.Shown(3),
              (std::vector<std::string>{"\\                 (DIR)", "..                (DIR)",
                                        "ZZZ               (DIR)"}));
    EXPECT_EQ(d.Shown(9).back(), "F10005  .VOK");
  });
  d.t.keyboard.Press(Scan::End);
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.Shown().front(), "F12991  .VOK");
    EXPECT_EQ(d.Selected(), "F12999  .VOK");
  });
  for (int i = 0; i < 1'500; ++i) d.t.keyboard.Press(Scan::Up);
  d.t.keyboard.Then([&] { EXPECT_EQ(d.Selected(), "F11499  .VOK"); });
  EXPECT_FALSE(d.Open("VOK"));
}

TEST(SelectFile, AListingThatFitsDoesNotScroll) {
  FileDialog d;
  for (const char* file : {"A.VOK", "B.VOK", "C.VOK"}) d.File(file);
  for (uint8_t key : {Scan::End, Scan::PgDn, Scan::Down}) d.t.keyboard.Press(key);
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.Shown().size(), 3u);
    EXPECT_EQ(d.Shown()[0].substr(0, 1), "A");
    EXPECT_EQ(d.Selected().substr(0, 1), "C");
  });
  EXPECT_FALSE(d.Open());
}

// An extended key in the scripts of a table: zero and the scan code.
std::string Extended(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// The dialog opened in C:\VOK, which lists "\", ".." and LATEIN.VOK: what it returns
// after the keys, and the directory it leaves current.
TEST(SelectFile, ReturnsWhatWasChosenTypedOrNothing) {
  const std::string kCtrlBackspace = "\x7f";
  const std::string kDown = Extended(Scan::Down), kEnd = Extended(Scan::End);
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    Text result;
    Text current;
  } cases[] = {
      {"O without a name", {"o"}, "C:\\VOK\\", "C:\\VOK"},
      {"Esc", {"\x1b"}, "", "C:\\VOK"},
      {"Enter twice on a file", {kDown, kDown, "\r", "\r"}, "C:\\VOK\\LATEIN.VOK", "C:\\VOK"},
      {"Esc after a choice", {kDown, kDown, "\r", "\x1b"}, "", "C:\\VOK"},
      {"a chosen file and O", {kDown, kDown, "\r", "O"}, "C:\\VOK\\LATEIN.VOK", "C:\\VOK"},
      {"E left with Esc", {kDown, kDown, "\r", "e", "\x1b", "o"}, "C:\\VOK\\", "C:\\VOK"},
      {"E with NEU.VOK", {"E", kCtrlBackspace, "NEU.VOK\r", "o"}, "C:\\VOK\\NEU.VOK", "C:\\VOK"},
      {"E with a directory",
       {"e", kCtrlBackspace, "D:\\ANDERS\\LANGERNAME.TEXT\r", "o"},
       "C:\\VOK\\LANGERNA.TEX",
       "C:\\VOK"},
      {"the root record", {"\r", "o"}, "C:\\", "C:\\"},
      {"the parent record", {kDown, "\r", "o"}, "C:\\", "C:\\"},
      {"back into VOK", {"\r", "\r", "o"}, "C:\\VOK\\", "C:\\VOK"},
      {"a drive that does not exist", {"L", "x", "o"}, "C:\\VOK\\", "C:\\VOK"},
      {"drive c in lower case", {"l", "c", "o"}, "C:\\", "C:\\"},
      {"an extended key for the drive", {"l", kEnd, "\x1b"}, "", "C:\\VOK"},
      {"other keys are passed over", {"x", " ", "1", "\x1b"}, "", "C:\\VOK"},
  };
  for (const Case& c : cases) {
    FileDialog d;
    d.File("VOK/LATEIN.VOK");
    for (const std::string& keys : c.keys) {
      if (keys[0] == '\0') {
        d.t.keyboard.Press(static_cast<uint8_t>(keys[1]));
      } else {
        d.t.keyboard.Type(keys);
      }
    }
    ASSERT_TRUE(d.Open("C:\\VOK")) << c.what;
    EXPECT_EQ(d.result, c.result) << c.what;
    EXPECT_EQ(d.t.files.CurrentDirectory(), c.current) << c.what;
  }
}

// A folder is entered while the directory part of its path fits its 67 characters;
// one deeper is not: a cut name would lead somewhere else.
TEST(SelectFile, AFolderIsEnteredOnlyWhileItsPathFits) {
  const std::string start = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGG";
  struct Case {
    std::string folder;  // 58 or 59 characters; with "\\ABCDEFGH" 67 or 68
    bool entered;
  };
  for (const Case& c : {Case{start, true}, Case{start + "G", false}}) {
    FileDialog d;
    std::string host = c.folder;
    for (char& ch : host) ch = ch == '\\' ? '/' : ch;
    d.Folder(host + "/ABCDEFGH");
    d.t.keyboard.Press(Scan::Down);
    d.t.keyboard.Press(Scan::Down);
    d.t.keyboard.Type("\ro");
    ASSERT_TRUE(d.Open("C:\\" + c.folder)) << c.folder.size();
    EXPECT_EQ(d.result, "C:\\" + c.folder + (c.entered ? "\\ABCDEFGH\\" : "\\")) << c.folder.size();
  }
}

TEST(SelectFile, EnterOnAFileShowsItsNameInThePathLine) {
  FileDialog d;
  d.File("VOK/LATEIN.VOK");
  d.t.keyboard.Press(Scan::End);
  d.t.keyboard.Type("\r");
  d.t.keyboard.Then([&] { EXPECT_EQ(d.PathLine(), "C:\\VOK\\LATEIN.VOK     "); });
  d.t.keyboard.Type("e");
  d.t.keyboard.Then([&] {
    // The editor starts right after the drive, with the directory and the name.
    EXPECT_EQ(d.t.TextAt(32, 8, 20), "VOK\\LATEIN.VOK      ");
    EXPECT_EQ(d.t.ColourAt(32, 8), Yellow);
    EXPECT_TRUE(d.t.screen.CursorShown());
  });
  EXPECT_FALSE(d.Open("C:\\VOK"));
}

TEST(SelectFile, LAsksForTheDriveInTheTitleRowAndWritesTheTitleAgain) {
  FileDialog d;
  d.Folder("VOK/ALT");
  d.t.keyboard.Type("\r\r");  // from C:\VOK to the root and back: listed anew
  d.t.keyboard.Type("L");
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.t.TextAt(28, 6, 24), " Laufwerk ?             ");
    EXPECT_EQ(d.t.ColourAt(29, 6), LightRed);
  });
  d.t.keyboard.Type("a");
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.t.TextAt(28, 6, 24), " Wählen Sie die Datei   ");
    EXPECT_EQ(d.PathLine(), "C:\\VOK\\               ");
    EXPECT_EQ(d.Shown()[0].substr(0, 2), "\\ ");
  });
  EXPECT_FALSE(d.Open("C:\\VOK"));
}

TEST(SelectFile, StartsInTheCurrentDirectoryWhenThePathCannotBeEntered) {
  struct Case {
    Text path;
    const char* pathLine;
  } cases[] = {
      {"", "C:\\VOK\\"},
      {"C:\\GIBTSNICHT", "C:\\VOK\\"},
      {"Q:\\", "C:\\VOK\\"},
      {"\\", "C:\\"},
      {"c:\\vok\\unter\\", "C:\\VOK\\UNTER\\"},
      {"C:\\VOK\\UNTER\\..", "C:\\VOK\\"},
      {"unter", "C:\\VOK\\UNTER\\"},
      // A path line longer than 22 characters shows its first 22.
      {"C:\\VOK\\UNTER\\VERZEICH.NIS\\TIEF", "C:\\VOK\\UNTER\\VERZEICH."},
  };
  for (const Case& c : cases) {
    FileDialog d;
    d.Folder("VOK/UNTER/VERZEICH.NIS/TIEF");
    d.t.files.ChangeDirectory("C:\\VOK");
    d.t.keyboard.Then([&] {
      std::string line = d.PathLine();
      line.erase(line.find_last_not_of(' ') + 1);
      EXPECT_EQ(line, c.pathLine) << c.path;
    });
    EXPECT_FALSE(d.Open(c.path)) << c.path;
  }
}

TEST(SelectFile, AnEmptyListingIgnoresMovesAndReturnsTheTypedNameAlone) {
  FileDialog d;
  d.File("README.TXT");
  d.t.keyboard.Press(Scan::Down);
  d.t.keyboard.Type("\r");
  d.t.keyboard.Then([&] { EXPECT_TRUE(d.Shown().empty()); });
  d.t.keyboard.Type("e");
  d.t.keyboard.TypeText("neu.vok\r");
  d.t.keyboard.Then([&] { EXPECT_EQ(d.PathLine(), "C:\\neu.vok            "); });
  d.t.keyboard.Type("o");
  ASSERT_TRUE(d.Open());
  EXPECT_EQ(d.result, "neu.vok");

  FileDialog nothingTyped;
  nothingTyped.t.keyboard.Type("o");
  ASSERT_TRUE(nothingTyped.Open());
  EXPECT_EQ(nothingTyped.result, "");
}

TEST(SelectFile, GeometryIsBroughtIntoRange) {
  struct Case {
    int left, top, bottom;
    int expectLeft, expectTop, expectBottom;
  } cases[] = {
      {27, 4, 17, 27, 4, 17},  {0, 5, 30, 1, 5, 24}, {70, -3, 20, 55, 1, 20},
      {27, 10, 12, 27, 6, 12}, {27, 3, 5, 27, 1, 7}, {27, 20, 22, 27, 16, 22},
  };
  for (const Case& c : cases) {
    FileDialog d;
    for (const char* file : {"LATEIN.VOK", "X.VOK", "Y.VOK"}) d.File(file);
    auto look = [&] {
      EXPECT_EQ(d.t.CharAt(c.expectLeft, c.expectTop), "╔") << c.left << "," << c.top;
      EXPECT_EQ(d.t.CharAt(c.expectLeft + 25, c.expectBottom), "╝") << c.bottom;
      EXPECT_EQ(d.t.TextAt(c.expectLeft + 2, c.expectTop + 3, 3), "C:\\");
      EXPECT_EQ(d.t.TextAt(c.expectLeft + 2, c.expectBottom - 1, 8), "Laufwerk");
    };
    d.t.keyboard.Then(look);
    // Moving keys stay safe in a box squeezed to no list rows at all.
    for (uint8_t key : {Scan::PgDn, Scan::Down, Scan::PgUp, Scan::End, Scan::Home}) {
      d.t.keyboard.Press(key);
    }
    d.t.keyboard.Then(look);
    d.t.keyboard.Type("\r\r");
    ASSERT_TRUE(d.Open("", "*.VOK", c.left, c.top, c.bottom));
    EXPECT_EQ(d.result, "C:\\LATEIN.VOK");
  }
}

TEST(SelectFile, TheListingTakesEighteenBytesARecordAndGivesThemAllBack) {
  FileDialog d;
  d.File("VOK/LATEIN.VOK");
  d.File("VOK/ENGLISCH.VOK");
  const int64_t before = d.t.heap.FreeBytes();
  d.t.keyboard.Then([&] { EXPECT_EQ(d.t.heap.FreeBytes(), before - 4 * 18); });
  d.t.keyboard.Type("\r");  // to the root, which lists VOK alone
  d.t.keyboard.Then([&] { EXPECT_EQ(d.t.heap.FreeBytes(), before - 18); });
  d.t.keyboard.Type("\r");
  EXPECT_FALSE(d.Open("VOK"));  // the scenario ends inside the dialog
  EXPECT_EQ(d.t.heap.FreeBytes(), before);

  d.t.keyboard.Type("\x1b");
  ASSERT_TRUE(d.Open("VOK"));
  EXPECT_EQ(d.t.heap.FreeBytes(), before);
}

TEST(SelectFile, TheSearchStopsSilentlyAtOneHundredBytesFree) {
  FileDialog d(100 + 2 * 18);  // room for two records above the floor
  for (const char* folder : {"A", "B", "C"}) d.Folder(folder);
  d.File("D.VOK");
  d.t.keyboard.Then([&] {
    EXPECT_EQ(d.Shown().size(), 2u);
    EXPECT_EQ(d.t.heap.FreeBytes(), 100);
  });
  d.t.keyboard.Type("\x1b");
  ASSERT_TRUE(d.Open());
  EXPECT_EQ(d.t.heap.FreeBytes(), 100 + 2 * 18);
}

}  // namespace
}  // namespace lexomat
