// SPDX-License-Identifier: GPL-3.0-or-later
#include "listing/print_vocabulary.h"

#include <cstdint>

#include "pc/printer_port.h"
#include "screen/drawing.h"
#include "screen/formatting.h"
#include "screen/line_editor.h"
#include "screen/waits.h"
#include "vocab/extra_fields.h"

namespace lexomat {
namespace {

constexpr int kSmallestLength = 5;
constexpr int kSmallestWidth = 35;
constexpr int kLargestPageValue = 255;

constexpr uint8_t kBackspace = 8;
const Text kFormFeed = "\f";  // ends a sheet
const Text kLineEnd = "\r\n";

void DrawPrintSetup(Pc& pc) {
  StartScreen(pc, "Vokabeln drucken");
  DrawFrame(pc, 3, 17, 78, 20, kPlainFrame);
  DrawFrame(pc, 27, 6, 53, 8, kPlainFrame);
  DrawFrame(pc, 27, 10, 53, 12, kPlainFrame);

  SetColour(pc, LightRed);
  WriteAt(pc, 8, 18, "F1");
  WriteAt(pc, 8, 19, "F2");
  WriteAt(pc, 51, 18, "RETURN");
  WriteAt(pc, 51, 19, "ESC");
  WriteAt(pc, 32, 7, ProgramText(pc.codePage, "Seitenlänge  :"));
  WriteAt(pc, 32, 11, ProgramText(pc.codePage, "Seitenbreite :"));

  SetColour(pc, Cyan);
  WriteAt(pc, 12, 18, ProgramText(pc.codePage, "Seitenlänge ändern  (5..255)"));
  WriteAt(pc, 12, 19,
          ProgramText(pc.codePage, "Seitenbreite ändern (") + IntToText(kSmallestWidth) + "..255)");
  WriteAt(pc, 59, 18, "Drucken");
  WriteAt(pc, 59, 19, "Abbruch");
}

// The whole number a text stands for; anything else, the empty text included, is 0.
int TextValue(const Text& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == Text::npos) return 0;
  bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i == text.size()) return 0;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

uint8_t PageValue(int value, int smallest) {
  if (value < smallest) return static_cast<uint8_t>(smallest);
  if (value > kLargestPageValue) return kLargestPageValue;
  return static_cast<uint8_t>(value);
}

// Edits a page value in its box; Esc gives the empty text and so the smallest value.
uint8_t EditPageValue(Pc& pc, RunState& run, int row, uint8_t value, int smallest) {
  pc.screen.MoveCursor(47, row);
  return PageValue(TextValue(EditLine(pc, run.inputCancelled, 3, 3, IntToText(value))), smallest);
}

// The setup loop; true when the user asks for printing with Enter, false on Esc.
// A changed page value holds for the rest of the run either way.
bool SetUpPage(Pc& pc, RunState& run) {
  for (;;) {
    SetColour(pc, LightMagenta);
    WriteAt(pc, 47, 11, IntToText(run.pageWidth) + "  ");
    WriteAt(pc, 47, 7, IntToText(run.pageLength) + "  ");
    const KeyStroke key = ReadKeyStroke(pc.keyboard);
    if (key.Is(KeyCode::Enter)) return true;
    if (key.Is(KeyCode::Esc)) return false;
    if (!key.extended) continue;
    switch (key.code) {
      case Scan::F1:
        run.pageLength = EditPageValue(pc, run, 7, run.pageLength, kSmallestLength);
        break;
      case Scan::F2:
        run.pageWidth = EditPageValue(pc, run, 11, run.pageWidth, kSmallestWidth);
        break;
      default:
        break;
    }
  }
}

// A blank the printer takes, taken back with a backspace. A printer that refuses
// either character cannot take data.
bool PrinterReady(Pc& pc) { return pc.printer.Write(' ') && pc.printer.Write(kBackspace); }

// One printout: the line being printed on the current sheet (from 1) and the
// characters printed on the current line, indentation included. Once a write has
// failed nothing more is sent.
struct Printout {
  Pc& pc;
  const RunState& run;
  int line = 1;
  int col = 0;
  bool failed = false;
};

void Send(Printout& p, const Text& text) {
  for (char c : text) {
    if (p.failed) return;
    p.failed = !p.pc.printer.Write(static_cast<uint8_t>(c));
  }
}

// Ends the sheet and waits until the user has put in the next one and the printer
// can take data again.
void ChangeSheet(Printout& p) {
  Pc& pc = p.pc;
  Send(p, kFormFeed);
  if (p.failed) return;
  DrawFrame(pc, 15, 14, 65, 16, kPlainFrame);
  SetColour(pc, LightRed);
  WriteAt(pc, 17, 15, ProgramText(pc.codePage, "Bitte nächstes Blatt einlegen und Taste drücken"));
  WaitForKey(pc);
  ClearArea(pc, 15, 14, 65, 16);
  while (!PrinterReady(pc)) {
    DrawFrame(pc, 19, 14, 61, 16, kPlainFrame);
    SetColour(pc, LightRed);
    WriteAt(pc, 22, 15, ProgramText(pc.codePage, "Drucker bereitmachen und Taste drücken"));
    WaitForKey(pc);
  }
  p.line = 1;
}

void CountLine(Printout& p) {
  ++p.line;
  if (p.line > p.run.pageLength) ChangeSheet(p);
}

void EndLine(Printout& p) {
  Send(p, kLineEnd);
  CountLine(p);
}

// A text that does not fit goes on to the next line behind two blanks; the blanks
// are sent before a sheet change.
void ContinuationLine(Printout& p) {
  Send(p, kLineEnd + "  ");
  CountLine(p);
}

int Length(const Text& text) { return static_cast<int>(text.size()); }

// The word, its extra fields after ", ", "  -  " and the meanings after ", ".
// Separators stay at the end of a line; the text that does not fit moves on.
void PrintEntry(Printout& p, const VocabularyEntry& entry) {
  const int width = p.run.pageWidth;
  Send(p, entry.word);
  p.col = Length(entry.word);
  if (entry.extraFields != nullptr) {
    for (int i = 1; i <= 3; ++i) {
      const Text field = GetExtraField(entry, i);
      if (field.empty()) continue;
      Send(p, ", ");
      p.col += 2 + Length(field);
      if (p.col > width) {
        p.col = 2 + Length(field);
        ContinuationLine(p);
      }
      Send(p, field);
    }
  }
  for (const Meaning* m = entry.meanings; m != nullptr; m = m->next) {
    if (m == entry.meanings) {
      if (p.col > width - 3) {
        // No room left for the separator: it begins a new line, unindented.
        EndLine(p);
        p.col = 0;
      }
      Send(p, "  -  ");
      p.col += 5;
    } else {
      Send(p, ", ");
      p.col += 2;
    }
    if (p.col + Length(m->text) > width) {
      ContinuationLine(p);
      p.col = 2;
    }
    Send(p, m->text);
    p.col += Length(m->text);
  }
  EndLine(p);
}

// Prints every entry and ends the last sheet; false when the printer failed on the way.
bool PrintEntries(Pc& pc, const RunState& run) {
  Printout p{pc, run};
  for (const VocabularyEntry* e = run.list.First(); e != nullptr && !p.failed; e = e->next) {
    PrintEntry(p, *e);
  }
  Send(p, kFormFeed + kLineEnd);
  return !p.failed;
}

// A printer command that failed leaves the printout in the spool file, or says that
// the spool file did not take it either.
void ReportOutcome(Pc& pc, PrintoutOutcome outcome) {
  const char* message = nullptr;
  switch (outcome) {
    case PrintoutOutcome::kPrinted:
      return;
    case PrintoutOutcome::kSpooledInstead:
      message = "Druckbefehl ist gescheitert ! Ausdruck steht in LPT1.PRN !";
      break;
    case PrintoutOutcome::kLost:
      message = "Druckbefehl ist gescheitert und LPT1.PRN nicht bereit ! Ausdruck verloren !";
      break;
    case PrintoutOutcome::kCancelled:
      message = "Druckbefehl abgebrochen ! Ausdruck steht in LPT1.PRN !";
      break;
    case PrintoutOutcome::kCancelledAndLost:
      message = "Druckbefehl abgebrochen und LPT1.PRN nicht bereit ! Ausdruck verloren !";
      break;
    case PrintoutOutcome::kSilent:
      message = "Druckbefehl reagiert nicht ! Ausdruck steht in LPT1.PRN !";
      break;
    case PrintoutOutcome::kSilentAndLost:
      message = "Druckbefehl reagiert nicht und LPT1.PRN nicht bereit ! Ausdruck verloren !";
      break;
  }
  ShowMessageAndWait(pc, ProgramText(pc.codePage, message));
}

// A printer that takes its time (a command at work) says so, and that Esc ends it.
void ShowPrinterAtWork(Pc& pc) {
  DrawFrame(pc, 19, 14, 61, 16, kPlainFrame);
  SetColour(pc, LightRed);
  WriteAt(pc, 21, 15, ProgramText(pc.codePage, "Druckbefehl arbeitet ...  ESC bricht ab"));
}

}  // namespace

void PrintVocabulary(Pc& pc, RunState& run) {
  if (IsEmpty(run.list)) {
    ShowMessageAndWait(pc, ProgramText(pc.codePage, "Keine Vokabeln im Speicher !"));
    return;
  }
  DrawPrintSetup(pc);
  if (!SetUpPage(pc, run)) return;
  // The printer can fail in the middle of a sheet; the printout then stops there.
  // However it ends, the printer hands on what it took.
  const bool ready = PrinterReady(pc);
  const bool complete = ready && PrintEntries(pc, run);
  if (pc.printer.TakesItsTime()) ShowPrinterAtWork(pc);
  const PrintoutOutcome outcome = pc.printer.EndPrintout();
  if (!ready) {
    ShowMessageAndWait(pc, ProgramText(pc.codePage, "Drucker ist nicht bereit !"));
  } else if (!complete) {
    ShowMessageAndWait(
        pc, ProgramText(pc.codePage, "Drucker ist nicht mehr bereit ! Ausdruck abgebrochen !"));
  }
  ReportOutcome(pc, outcome);
}

}  // namespace lexomat
