// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PC for the benchmarks, and the vocabularies they work on.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/host_memory.h"
#include "pc/pc.h"
#include "state/run_state.h"
#include "testing/test_machine.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat::bench {

// A PC with a heap that holds any of these vocabularies and drive C: on a folder of
// its own, removed with the machine; the host's memory is kept as the program keeps it.
struct BenchFolder {
  BenchFolder() {
    folder = (std::filesystem::temp_directory_path() / "lexomat-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) abort();
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

struct BenchMachine : BenchFolder, TestMachine {
  BenchMachine() : TestMachine(folder, 1'000'000'000) {
    KeepFreedMemory();
    run.startDirectory = "C:\\";
  }
  RunState run{heap};
};

// Words that sort as they are numbered, each with two meanings and, every third, two
// extra fields: about the make-up of a school vocabulary.
inline std::string Word(int i) { return "vocabulum" + std::to_string(1'000'000 + i); }

inline void AddEntry(BenchMachine& m, int i) {
  InsertWord(m.heap, m.run.list, m.run.entryCount, Word(i));
  AddMeaning(m.heap, m.run.list, "Bedeutung " + std::to_string(i));
  AddMeaning(m.heap, m.run.list, "Wort");
  if (i % 3 == 0) SetExtraFields(m.heap, *m.run.list.current, "vocabuli", "n", "");
}

// The time per entry beside the time per pass.
inline void ReportPerEntry(benchmark::State& state, int entries) {
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["per_entry"] = benchmark::Counter(
      entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace lexomat::bench
