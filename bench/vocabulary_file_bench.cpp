// Loading and saving vocabulary files of 10,000 and 100,000 entries. Loading is timed
// for a file in key order (each word goes in where the last one ended) and for a
// shuffled one (each word walks the list from its first entry, so the cost grows
// with the square of the size). Saving writes the list in its own order, so only the
// size matters. The figure to compare is the time per entry.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "files/vocabulary_file.h"
#include "platform/pc.h"
#include "platform/test_machine.h"
#include "vocab/extra_fields.h"
#include "vocab/meanings.h"

namespace lexomat {
namespace {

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
std::string Word(int i) { return "vocabulum" + std::to_string(1'000'000 + i); }

void AddEntry(BenchMachine& m, int i) {
  InsertWord(m.heap, m.run.list, m.run.entryCount, Word(i));
  AddMeaning(m.heap, m.run.list, "Bedeutung " + std::to_string(i));
  AddMeaning(m.heap, m.run.list, "Wort");
  if (i % 3 == 0) SetExtraFields(m.heap, *m.run.list.current, "vocabuli", "n", "");
}

std::string FileOf(int entries, bool shuffled) {
  std::vector<int> order(static_cast<size_t>(entries));
  for (int i = 0; i < entries; ++i) order[static_cast<size_t>(i)] = i;
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(20240601));
  std::string bytes = "Lexomat by Quendril\r\nLatein\r\nGenitiv\r\nGenus\r\n\r\n";
  for (int i : order) {
    bytes += Word(i) + "\r\n";
    if (i % 3 == 0) bytes += "vocabuli\r\nn\r\n";
    bytes += "\r\nBedeutung " + std::to_string(i) + "\r\nWort\r\n\r\n";
  }
  return bytes;
}

void ReportPerEntry(benchmark::State& state, int entries) {
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["per_entry"] = benchmark::Counter(
      entries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadVocabularyFile(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  const bool shuffled = state.range(1) != 0;
  BenchMachine m;
  {
    std::ofstream(m.folder + "/BENCH.VOK", std::ios::binary) << FileOf(entries, shuffled);
  }
  for (auto _ : state) {
    ReadVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
    state.PauseTiming();
    if (m.run.entryCount != entries) state.SkipWithError("not every entry was read");
    ClearList(m.heap, m.run.list);
    m.run.entryCount = 0;
    state.ResumeTiming();
  }
  ReportPerEntry(state, entries);
}

void BM_SaveVocabularyFile(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  BenchMachine m;
  for (int i = 0; i < entries; ++i) AddEntry(m, i);
  for (auto _ : state) WriteVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
  ReportPerEntry(state, entries);
}

BENCHMARK(BM_LoadVocabularyFile)
    ->ArgNames({"entries", "shuffled"})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({10'000, 1})
    ->Unit(benchmark::kMillisecond);
// A single pass: it takes minutes.
BENCHMARK(BM_LoadVocabularyFile)
    ->ArgNames({"entries", "shuffled"})
    ->Args({100'000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVocabularyFile)
    ->ArgNames({"entries"})
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexomat
