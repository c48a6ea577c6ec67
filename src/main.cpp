#include <cstdio>

#include "app/lexomat.h"
#include "platform/host_folder.h"
#include "platform/host_memory.h"
#include "platform/system_timer.h"
#include "platform/terminal.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_locale.h"

using namespace lexomat;

int main() {
  KeepFreedMemory();
  if (!UseUtf8Locale()) {
    std::fputs("Lexomat 2 braucht eine UTF-8-Umgebung (zum Beispiel LANG=C.UTF-8).\n", stderr);
    return 1;
  }
  if (!RunsInATerminal()) {
    std::fputs(
        "Lexomat 2 braucht ein Terminal: Eingabe und Ausgabe dürfen nicht umgeleitet sein.\n",
        stderr);
    return 1;
  }
  // Drive C: is the folder the program was started in; the printer spools there.
  FileSystem files(WorkingFolder());
  SpoolPrinter printer(files, "C:\\LPT1.PRN");

  Terminal terminal;
  if (!terminal.Opened()) {
    std::fprintf(stderr, "%s\n", terminal.Problem().c_str());
    return 1;
  }
  TextScreen screen(terminal.Monochrome());
  terminal.Show(screen);
  TerminalKeyboard keyboard(terminal);
  SystemTimer timer(&terminal);
  RandomGenerator random;
  AccountedHeap heap;
  Pc pc{screen, keyboard, timer, random, heap, files, printer};

  RunState run;
  int exitCode = RunLexomat(pc, run);
  terminal.Present();
  return exitCode;
}
