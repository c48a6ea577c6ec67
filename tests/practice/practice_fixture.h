// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "pc/timer.h"
#include "state/run_state.h"
#include "support/test_pc.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"
#include "vocab/vocabulary_list.h"

namespace lexomat::testing {

// The test timer, with a look at the screen at every pause: the verdict boxes stand
// only while the program waits, and are gone before it reads the next key.
class WatchedTimer : public Timer {
 public:
  WatchedTimer(TestTimer& inner, std::function<void()> onDelay)
      : inner_(inner), onDelay_(std::move(onDelay)) {}
  void Delay(int milliseconds) override {
    onDelay_();
    inner_.Delay(milliseconds);
  }
  ClockTime Time() override { return inner_.Time(); }
  CalendarDate Date() override { return inner_.Date(); }

 private:
  TestTimer& inner_;
  std::function<void()> onDelay_;
};

// A test PC with a vocabulary to practise. `pc` is the test PC with the watched
// timer; `pauses` holds the screen as it stood at each pause.
struct Practice {
  explicit Practice(int64_t heapSize = AccountedHeap::kProgramSize) : t(heapSize) {}
  Practice(const Practice&) = delete;
  Practice& operator=(const Practice&) = delete;

  void Add(const std::string& word, std::initializer_list<const char*> meanings) {
    InsertWord(t.heap, run.list, run.entryCount, Cp437(word));
    for (const char* m : meanings) AddMeaning(t.heap, run.list, Cp437(m));
  }
  void AddFields(const std::string& word, const std::string& f1, const std::string& f2,
                 const std::string& f3) {
    InsertWord(t.heap, run.list, run.entryCount, Cp437(word));
    SetExtraFields(t.heap, *run.list.current, Cp437(f1), Cp437(f2), Cp437(f3));
  }
  // Makes the entry with this word current, as the run has it when it asks it.
  void Ask(const std::string& word) { InsertWord(t.heap, run.list, run.entryCount, Cp437(word)); }

  // The user deciding each input on seeing the screen: every step runs when the
  // program waits for a key and gives the keys to type.
  void User(std::vector<std::function<std::string()>> steps) {
    steps_.assign(steps.begin(), steps.end());
    t.keyboard.Then([this] { NextStep(); });
  }

  // True when the screen showed the text somewhere at that pause.
  bool PausedOn(size_t pause, const std::string& text) const {
    if (pause >= pauses.size()) return false;
    for (int row = 1; row <= TextScreen::kRows; ++row)
      if (pauses[pause].RowText(row).find(text) != std::string::npos) return true;
    return false;
  }
  // A stretch of a row as the screen showed it at that pause.
  std::string PauseText(size_t pause, int column, int row, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c)
      AppendUtf8(text, Cp437ToUnicode(pauses.at(pause).CellAt(c, row).character));
    return text;
  }

  TestPc t;
  RunState run{t.heap, t.codePage};
  std::vector<TextScreen> pauses;
  WatchedTimer timer{t.timer, [this] { pauses.push_back(t.screen); }};
  Pc pc{t.screen, t.keyboard, timer, t.random, t.heap, t.files, t.printer, t.codePage};

 private:
  void NextStep() {
    std::function<std::string()> step = std::move(steps_.front());
    steps_.pop_front();
    t.keyboard.Type(step());
    if (!steps_.empty()) t.keyboard.Then([this] { NextStep(); });
  }
  std::deque<std::function<std::string()>> steps_;
};

}  // namespace lexomat::testing
