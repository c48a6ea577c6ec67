// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "state/run_state.h"
#include "support/test_pc.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"
#include "vocab/vocabulary_list.h"

namespace lexomat::testing {

// The test PC's timer that also notes what the screen shows whenever the program
// pauses, so that a message the next screen replaces can still be read.
struct PauseRecorder : TestTimer {
  explicit PauseRecorder(const TextScreen& shownScreen) : screen(shownScreen) {}
  void Delay(int milliseconds) override {
    std::string rows;
    for (int row = 1; row <= TextScreen::kRows; ++row) rows += screen.RowText(row) + "\n";
    shown.push_back(rows);
    TestTimer::Delay(milliseconds);
  }
  bool PausedOn(const std::string& utf8) const {
    for (const std::string& rows : shown) {
      if (rows.find(utf8) != std::string::npos) return true;
    }
    return false;
  }
  const TextScreen& screen;
  std::vector<std::string> shown;
};

// A test PC and a run whose main vocabulary is filled in readable literals; the
// vocabulary is released when the fixture goes. Commands run on pc, whose timer is
// the pause recorder.
struct Editing {
  explicit Editing(int64_t heapSize = AccountedHeap::kProgramSize) : t(heapSize) {}
  Editing(const Editing&) = delete;
  Editing& operator=(const Editing&) = delete;

  // Inserts the word with its meanings and, when given, its extra fields; the entry
  // is current afterwards.
  VocabularyEntry* Add(std::string_view word, std::initializer_list<std::string_view> meanings,
                       std::vector<std::string_view> fields = {}) {
    InsertWord(t.heap, run.list, run.entryCount, Cp437(word));
    for (std::string_view m : meanings) AddMeaning(t.heap, run.list, Cp437(m));
    if (!fields.empty()) {
      fields.resize(3);
      SetExtraFields(t.heap, *run.list.current, Cp437(fields[0]), Cp437(fields[1]),
                     Cp437(fields[2]));
    }
    return run.list.current;
  }

  // Words "w01", "w02", ... each with one meaning.
  void AddNumbered(int count, const std::string& stem = "w") {
    for (int i = 1; i <= count; ++i) {
      std::string number = std::to_string(i);
      Add(stem + (i < 10 ? "0" : "") + number, {"m" + number});
    }
  }

  // Meanings "m01", "m02", ... for the current entry.
  void AddNumberedMeanings(int count) {
    for (int i = 1; i <= count; ++i) {
      AddMeaning(t.heap, run.list, (i < 10 ? "m0" : "m") + std::to_string(i));
    }
  }

  VocabularyEntry* Entry(std::string_view word) const {
    for (VocabularyEntry* e = run.list.First(); e != nullptr; e = e->next) {
      if (e->word == Cp437(word)) return e;
    }
    return nullptr;
  }

  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (const VocabularyEntry* e = run.list.First(); e != nullptr; e = e->next) {
      words.push_back(Utf8(e->word));
    }
    return words;
  }

  static std::vector<std::string> Meanings(const VocabularyEntry* entry) {
    std::vector<std::string> texts;
    for (const Meaning* m = entry->meanings; m != nullptr; m = m->next) {
      texts.push_back(Utf8(m->text));
    }
    return texts;
  }

  static std::vector<std::string> Fields(const VocabularyEntry* entry) {
    return {Utf8(GetExtraField(*entry, 1)), Utf8(GetExtraField(*entry, 2)),
            Utf8(GetExtraField(*entry, 3))};
  }

  std::string Current() const { return run.list.current ? Utf8(run.list.current->word) : "(null)"; }

  bool Run(const std::function<void()>& procedure) { return t.Run(procedure); }

  // The text that the screen shows from (column, row) on, as long as expected.
  bool ShowsAt(int column, int row, const std::string& expected) const {
    return t.TextAt(column, row, static_cast<int>(Cp437(expected).size())) == expected;
  }

  TestPc t;
  PauseRecorder pauses{t.screen};
  Pc pc{t.screen, t.keyboard, pauses, t.random, t.heap, t.files, t.printer, t.codePage};
  RunState run{t.heap, t.codePage};
};

}  // namespace lexomat::testing
