// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, merging and saving vocabulary files of 10,000 and 100,000 entries. Loading
// is timed for a file in key order and for a shuffled one; merging for a shuffled
// file, half of whose words are new, into a vocabulary already full. The key index
// finds each word's place, so the order of the file should hardly matter. Saving
// writes the list in its own order, so only the size matters. One word with as many
// meanings, in key order or shuffled, should load in about the time of as many words
// with one meaning each. The figure to compare is the time per entry (per meaning).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "files/vocabulary_file.h"

namespace lexomat::bench {
namespace {

// The file of the words with these numbers, in this order or shuffled.
std::string FileOf(std::vector<int> order, bool shuffled) {
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(20240601));
  std::string bytes = "Lexomat by Quendril\r\nLatein\r\nGenitiv\r\nGenus\r\n\r\n";
  for (int i : order) {
    bytes += Word(i) + "\r\n";
    if (i % 3 == 0) bytes += "vocabuli\r\nn\r\n";
    bytes += "\r\nBedeutung " + std::to_string(i) + "\r\nWort\r\n\r\n";
  }
  return bytes;
}

std::vector<int> Numbers(int from, int count, int step) {
  std::vector<int> numbers(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) numbers[static_cast<size_t>(i)] = from + i * step;
  return numbers;
}

std::string FileOf(int entries, bool shuffled) { return FileOf(Numbers(0, entries, 1), shuffled); }

// Times loading the file's bytes into an empty vocabulary, again and again; the file
// must give that many entries. Counted per item.
void TimeLoading(benchmark::State& state, const std::string& bytes, int entries, int items) {
  BenchMachine m;
  { std::ofstream(m.folder + "/BENCH.VOK", std::ios::binary) << bytes; }
  for (auto _ : state) {
    ReadVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
    state.PauseTiming();
    if (m.run.entryCount != entries) state.SkipWithError("not every entry was read");
    m.run.list.Clear();
    m.run.entryCount = 0;
    state.ResumeTiming();
  }
  ReportPerEntry(state, items);
}

void BM_LoadVocabularyFile(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  TimeLoading(state, FileOf(entries, state.range(1) != 0), entries, entries);
}

// One word with these meanings, in key order or shuffled.
std::string FileOfOneWord(int meanings, bool shuffled) {
  std::vector<int> order = Numbers(0, meanings, 1);
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(20240601));
  std::string bytes = "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\n" + Word(0) + "\r\n\r\n";
  for (int i : order) bytes += "Bedeutung " + std::to_string(1'000'000 + i) + "\r\n";
  return bytes + "\r\n";
}

// Words with one meaning each beside one word with as many meanings.
void BM_LoadOneMeaningPerWord(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::string bytes = "Lexomat by Quendril\r\nLatein\r\n\r\n\r\n\r\n";
  for (int i = 0; i < count; ++i) bytes += Word(i) + "\r\n\r\nBedeutung\r\n\r\n";
  TimeLoading(state, bytes, count, count);
}

void BM_LoadOneWordWithManyMeanings(benchmark::State& state) {
  const int meanings = static_cast<int>(state.range(0));
  TimeLoading(state, FileOfOneWord(meanings, state.range(1) != 0), 1, meanings);
}

void BM_SaveVocabularyFile(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  BenchMachine m;
  for (int i = 0; i < entries; ++i) AddEntry(m, i);
  for (auto _ : state) WriteVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
  ReportPerEntry(state, entries);
}

// A vocabulary of the even words; the file holds as many words again, every other
// one of them new, shuffled.
void BM_MergeVocabularyFile(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  BenchMachine m;
  std::vector<int> merged = Numbers(entries / 2, entries / 2, 2);
  const std::vector<int> fresh = Numbers(1, entries / 2, 2);
  merged.insert(merged.end(), fresh.begin(), fresh.end());
  { std::ofstream(m.folder + "/MERGE.VOK", std::ios::binary) << FileOf(merged, true); }
  for (auto _ : state) {
    state.PauseTiming();
    m.run.list.Clear();
    m.run.entryCount = 0;
    for (int i = 0; i < entries; ++i) AddEntry(m, 2 * i);
    state.ResumeTiming();
    ReadVocabularyFile(m.pc, m.run, m.run.list, "C:\\MERGE.VOK");
    if (m.run.entryCount != entries + entries / 2) state.SkipWithError("the merge lost entries");
  }
  ReportPerEntry(state, entries);
}

BENCHMARK(BM_LoadVocabularyFile)
    ->ArgNames({"entries", "shuffled"})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneMeaningPerWord)
    ->ArgNames({"entries"})
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneWordWithManyMeanings)
    ->ArgNames({"meanings", "shuffled"})
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeVocabularyFile)
    ->ArgNames({"entries"})
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVocabularyFile)
    ->ArgNames({"entries"})
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexomat::bench
