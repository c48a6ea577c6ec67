// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/recording_terminal.h"

#include <algorithm>
#include <stdexcept>

#include "testing/test_machine.h"

namespace lexomat {
namespace {

// Plays both ends of a terminal without a real one. Drawing goes into a window that stays unseen
// until Refresh copies it to the shown cells, as curses does, while the calls are logged beside
// it. The input works through a queue of steps, and a resize step hands the new size to the
// display, where it waits until FollowWindowSize takes it.
size_t Index(int row, int column, int columns) {
  return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
}

}  // namespace

// Index of the row below the last gives the number of cells: 25 lines of 80 make 2000. shown_
// copies window_, so window_ must stay declared before it.
RecordingDisplay::RecordingDisplay(int lines, int columns)
    : lines_(lines),
      columns_(columns),
      pendingSize_(lines, columns),
      window_(Index(lines, 0, columns)),
      shown_(window_) {}

void RecordingDisplay::Forget() {
  puts.clear();
  texts.clear();
  pairs.clear();
  visibilities.clear();
  erases = refreshes = redrawsAll = takenAgain = followedSize = 0;
  sent.clear();
}

const DrawnCell& RecordingDisplay::Shown(int row, int column) const {
  // Index alone would let column 80 of row 0 through on an 80-column display, as cell 80, which is
  // the first of row 1.
  if (row < 0 || row >= lines_ || column < 0 || column >= columns_)
    throw std::out_of_range("no such cell on the display");
  return shown_[Index(row, column, columns_)];
}

// As curses after a change of size: the window keeps what fits.
void RecordingDisplay::FollowWindowSize() {
  ++followedSize;
  const auto [lines, columns] = pendingSize_;
  // A cell's index depends on the width, so the cells move to a new vector: going from 80 to 40
  // columns, cell (1,0) moves from index 80 to 40. Cells that are new stay blank.
  std::vector<DrawnCell> window(Index(lines, 0, columns));
  for (int row = 0; row < std::min(lines, lines_); ++row) {
    for (int column = 0; column < std::min(columns, columns_); ++column)
      window[Index(row, column, columns)] = window_[Index(row, column, columns_)];
  }
  // The copy above still needs the old size, so the new one is stored after it.
  lines_ = lines;
  columns_ = columns;
  window_ = window;
  // The shown cells change here without a Refresh, so cells put but not yet refreshed become
  // visible too.
  shown_ = window;
}

void RecordingDisplay::DefineColourPair(short pair, short foreground) {
  pairs.emplace_back(pair, foreground);
}

void RecordingDisplay::Erase() {
  ++erases;
  // Shown() goes on giving the old cells until the next Refresh.
  std::fill(window_.begin(), window_.end(), DrawnCell{});
}

void RecordingDisplay::Put(int row, int column, char32_t glyph, const CellLook& look) {
  if (row < 0 || row >= lines_ || column < 0 || column >= columns_)
    throw std::out_of_range("a cell put outside the display");
  puts.push_back(CellPut{row, column, DrawnCell{glyph, look}});
  window_[Index(row, column, columns_)] = DrawnCell{glyph, look};
}

void RecordingDisplay::PutText(int row, int column, const std::string& text) {
  // The text is logged but not drawn into the window, so Shown() never reflects it.
  texts.push_back(std::to_string(row) + "," + std::to_string(column) + ":" + text);
}

bool RecordingDisplay::SetCursorVisibility(int visibility) {
  visibilities.push_back(visibility);
  return canHideCursor;
}

void RecordingDisplay::MoveCursor(int row, int column) {
  // Held back until Refresh, which makes it the visible cursor.
  movedRow_ = row;
  movedColumn_ = column;
}

void RecordingDisplay::Refresh() {
  ++refreshes;
  shown_ = window_;
  cursorRow = movedRow_;
  cursorColumn = movedColumn_;
}

std::string RecordingDisplay::CursorVisibilityRequest(int visibility) const {
  return visibility == 1 ? "<show>" : "<hide>";
}

std::string RecordingDisplay::CursorPlaceRequest(int row, int column) const {
  return "<at " + std::to_string(row) + "," + std::to_string(column) + ">";
}

std::string RecordingDisplay::UnderlineCursorRequest() const {
  return hasCursorShape ? "<underline>" : "";
}

void ScriptedInput::Bytes(std::string_view bytes) {
  script_.push_back(Step{Kind::kBytes, std::string(bytes)});
}

void ScriptedInput::Silence() { script_.push_back(Step{Kind::kSilence, {}}); }

void ScriptedInput::Resize(int lines, int columns) {
  script_.push_back(Step{Kind::kResize, {}, lines, columns});
}

void ScriptedInput::Continue() { script_.push_back(Step{Kind::kContinue, {}}); }

size_t ScriptedInput::Read(uint8_t* into, size_t size, int timeoutMs, Events& events) {
  // One entry for a call, however many resize and continue steps it passes.
  waits.push_back(timeoutMs);
  for (;;) {
    if (script_.empty()) {
      if (timeoutMs < 0) throw ScriptEnded{};
      return 0;
    }
    Step& step = script_.front();
    switch (step.kind) {
      case Kind::kBytes: {
        const size_t taken = std::min(size, step.bytes.size());
        std::copy_n(step.bytes.begin(), taken, into);
        // What does not fit stays at the front for the next read: five bytes read two at a time
        // come as 2, 2 and 1.
        step.bytes.erase(0, taken);
        if (step.bytes.empty()) script_.pop_front();
        return taken;
      }
      case Kind::kSilence:
        // Thrown before the step is removed, so Unread() still counts it.
        if (timeoutMs < 0) throw std::logic_error("a wait without limit ends only with bytes");
        script_.pop_front();
        return 0;
      case Kind::kResize:
        display_.ResizeWindow(step.lines, step.columns);
        // The display has the new size before the program hears of the change; step is no longer
        // valid after the pop.
        script_.pop_front();
        events.Resized();
        // Leaves the switch but not the loop, so the same wait goes on to the next step.
        break;
      case Kind::kContinue:
        script_.pop_front();
        events.Continued();
        break;
    }
  }
}

}  // namespace lexomat
