// SPDX-License-Identifier: GPL-3.0-or-later
// Importing and exporting word lists of 100,000 entries, side by side with loading and
// saving the same vocabulary as a vocabulary file: a conversion reads or writes the
// vocabulary file and the list, so it should cost no more than twice a load and a save.
// The figure to compare is the time per entry.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench_machine.h"
#include "files/vocabulary_file.h"
#include "wordlist/word_list_files.h"

namespace lexomat::bench {
namespace {

constexpr int kEntries = 100'000;

// The vocabulary as a file in the folder, BENCH.VOK.
void WriteVocabulary(BenchMachine& m, int entries) {
  for (int i = 0; i < entries; ++i) AddEntry(m, i);
  WriteVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
  ClearList(m.heap, m.run.list);
  m.run.entryCount = 0;
}

void BM_LoadAndSaveVocabularyFile(benchmark::State& state) {
  BenchMachine m;
  WriteVocabulary(m, kEntries);
  for (auto _ : state) {
    ReadVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
    WriteVocabularyFile(m.pc, m.run, m.run.list, "C:\\COPY.VOK");
    state.PauseTiming();
    if (m.run.entryCount != kEntries) state.SkipWithError("not every entry was read");
    state.ResumeTiming();
    // A conversion gives back the memory of what it loaded: so does this.
    ClearList(m.heap, m.run.list);
    m.run.entryCount = 0;
  }
  ReportPerEntry(state, kEntries);
}

// Times the export, or the import of what the export wrote, of the vocabulary; as
// Anki's text, or with the argument 1 as KVTML.
void TimeConversion(benchmark::State& state, bool importing) {
  BenchMachine m;
  WriteVocabulary(m, kEntries);
  const std::string vocabulary = m.folder + "/BENCH.VOK";
  const std::string list = m.folder + (state.range(0) != 0 ? "/liste.kvtml" : "/liste.txt");
  std::ostringstream errors;
  if (importing && ExportWordList(vocabulary, list, {}, errors) != kConversionDone) abort();
  ImportOptions replace;
  replace.force = true;
  for (auto _ : state) {
    const int done = importing ? ImportWordList(list, m.folder + "/NEU.VOK", replace, {}, errors)
                               : ExportWordList(vocabulary, list, {}, errors);
    if (done != kConversionDone) state.SkipWithError("the conversion failed");
  }
  ReportPerEntry(state, kEntries);
}

void BM_ExportWordList(benchmark::State& state) { TimeConversion(state, false); }
void BM_ImportWordList(benchmark::State& state) { TimeConversion(state, true); }

BENCHMARK(BM_LoadAndSaveVocabularyFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWordList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWordList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexomat::bench
