#include <cstdio>

#include "platform/terminal.h"
#include "screen/line_editor.h"
#include "screen/primitives.h"

using namespace lexomat;

int main() {
  if (!UseUtf8Locale()) {
    std::fputs("Lexomat 2 braucht eine UTF-8-Umgebung (zum Beispiel LANG=C.UTF-8).\n", stderr);
    return 1;
  }
  Terminal terminal;
  TextScreen screen(terminal.Monochrome());
  terminal.Show(screen);
  TerminalKeyboard keyboard(terminal);
  SystemTimer timer(&terminal);
  RandomGenerator random;
  AccountedHeap heap;
  FileSystem files(".");
  SpoolPrinter printer("LPT1.PRN");
  Pc pc{screen, keyboard, timer, random, heap, files, printer};

  CursorOff(pc);
  SetColour(pc, Green);
  ClearScreen(pc);
  ScreenHeader(pc, Cp437("Bildschirm"));
  DrawFooter(pc);
  DrawFrame(pc, 5, 6, 40, 12, 0);
  SetColour(pc, Cyan);
  WriteAt(pc, 7, 8, Cp437("Grüße aus dem Vokabeltrainer"));
  SetColour(pc, Magenta);
  WriteAt(pc, 7, 10, Cp437("Eingabe: "));
  bool cancelled = false;
  Text typed = EditLine(pc, cancelled, 35, 20, Text());
  SetColour(pc, LightRed);
  WriteAt(pc, 7, 14, Cp437("Sie schrieben: ") + typed);
  WaitForKey(pc);
  return 0;
}
