#pragma once
// A PC for the benchmarks, and the vocabularies they work on.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/run_state.h"
#include "platform/pc.h"
#include "platform/test_machine.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat::bench {

// A PC with a heap that holds any of these vocabularies and drive C: on a folder of
// its own, removed with the machine.
struct BenchMachine {
  static std::string MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexomat-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    return pattern;
  }

  BenchMachine() : folder(MakeFolder()), heap(1'000'000'000), files(folder) {
    run.startDirectory = "C:\\";
  }
  ~BenchMachine() {
    ClearList(heap, run.list);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  BenchMachine(const BenchMachine&) = delete;
  BenchMachine& operator=(const BenchMachine&) = delete;

  std::string folder;
  TextScreen screen;
  TestTimer timer;
  TestKeyboard keyboard{timer};
  RandomGenerator random{1};
  AccountedHeap heap;
  FileSystem files;
  TestPrinter printer;
  Pc pc{screen, keyboard, timer, random, heap, files, printer};
  RunState run;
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
