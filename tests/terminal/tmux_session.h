// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace lexomat::testing {

// The built program in a real terminal: tmux at 80 × 25 on a socket of its own,
// without the user's configuration, in UTF-8, with the status line off. The test
// types with send-keys and reads the pane with capture-pane.
class TmuxSession {
 public:
  // How the program is started: directly as the pane's command, or typed into an
  // interactive shell (bash with job control) that the pane runs.
  enum class Start { kDirectly, kFromAShell };

  // Starts the program in the folder (its drive C:). The shell words of `prefix` come
  // before the program's name ("TERM=linux ", "trap '' HUP; "), those of `arguments`
  // after it (" --codepage 852"). Started from a shell, the program's exit is not
  // recorded (WaitForExit gives -1).
  TmuxSession(const std::string& program, const std::string& folder, const std::string& prefix = "",
              Start start = Start::kDirectly, const std::string& arguments = "");
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys in tmux's send-keys notation ("F3", "Enter", "C-F5"), or literal text.
  void Keys(const std::string& keys);
  void Text(const std::string& literal);
  // Bytes sent as they are, as a terminal sends them for a key ("\x1b[23~").
  void Bytes(const std::string& bytes);
  // The pane as 25 lines of text.
  std::string Screen() const;
  // The same with the colours and renditions as the terminal's escape sequences.
  std::string ScreenWithColours() const;
  // The terminal device the program writes to, for another program's output.
  std::string PaneTty() const;
  // From now on every byte the program sends to the terminal is kept; RecordedOutput
  // gives what came so far.
  void RecordOutput();
  std::string RecordedOutput() const;
  // The recorded output once it holds the text (tmux hands it on a little later than
  // the program sends it); what came so far when it never does.
  std::string RecordedOutputWith(const std::string& text) const;
  // Gives the window a new size, as the user does with the mouse.
  void Resize(int columns, int rows);
  // Closes the terminal under the running program, as when its window is closed.
  void CloseTerminal();
  // Waits (up to a generous limit) until the pane shows the text; false when it never does.
  bool WaitFor(const std::string& text) const;
  // Sends a signal to the program.
  void Signal(int signal);
  struct Cursor {
    bool visible;
    int column, row;  // 1-based
  };
  Cursor CursorNow() const;
  // Waits until the cursor shows at the cell (1-based), as it does only in an input
  // field: keys typed before a field opens are discarded by the program.
  bool WaitForCursorAt(int column, int row) const;
  // Waits for the title picture to be complete and passes it with a key. A key that
  // arrives while the last character lands is discarded by the title screen, so the
  // key is sent again until the main menu shows.
  bool PassTitle(const std::string& lastTitleRow);
  // Waits until the program has ended; its exit code, or -1 when it did not end.
  int WaitForExit() const;
  // The terminal's line settings after the program ended (stty -a).
  std::string TerminalSettingsAfterExit() const;

 private:
  std::string Tmux(const std::string& arguments) const;
  std::string socket_;
  std::string folder_;
  int shellPid_ = -1;
};

}  // namespace lexomat::testing
