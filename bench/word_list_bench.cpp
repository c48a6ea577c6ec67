// SPDX-License-Identifier: GPL-3.0-or-later
// Importing and exporting word lists of 100,000 entries, side by side with loading and
// saving the same vocabulary as a vocabulary file: a conversion reads or writes the
// vocabulary file and the list, so it should cost no more than twice a load and a save.
// The figure to compare is the time per entry; each conversion also states it as
// load_save_x, its CPU time over that of a load and a save done after each of its
// passes (outside the time measured), so that both meet the same load of the machine.
#include <benchmark/benchmark.h>
#include <time.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench_machine.h"
#include "files/vocabulary_file.h"
#include "host/conversion_files.h"
#include "wordlist/word_list_files.h"

namespace lexomat::bench {
namespace {

constexpr int kEntries = 100'000;

// The vocabulary as a file in the folder, BENCH.VOK.
void WriteVocabulary(BenchMachine& m, int entries) {
  for (int i = 0; i < entries; ++i) AddEntry(m, i);
  WriteVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
  m.run.list.Clear();
  m.run.entryCount = 0;
}

// Loads BENCH.VOK and saves it as COPY.VOK; false when not every entry was read.
bool LoadAndSave(BenchMachine& m) {
  ReadVocabularyFile(m.pc, m.run, m.run.list, "C:\\BENCH.VOK");
  WriteVocabularyFile(m.pc, m.run, m.run.list, "C:\\COPY.VOK");
  const bool complete = m.run.entryCount == kEntries;
  // A conversion gives back the memory of what it loaded: so does this.
  m.run.list.Clear();
  m.run.entryCount = 0;
  return complete;
}

void BM_LoadAndSaveVocabularyFile(benchmark::State& state) {
  BenchMachine m;
  WriteVocabulary(m, kEntries);
  for (auto _ : state) {
    if (!LoadAndSave(m)) state.SkipWithError("not every entry was read");
  }
  ReportPerEntry(state, kEntries);
}

// The CPU time the thread has taken, in seconds.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times the export, or the import of what the export wrote, of the vocabulary; as
// Anki's text, or with the argument 1 as KVTML.
void TimeConversion(benchmark::State& state, bool importing) {
  BenchMachine m;
  WriteVocabulary(m, kEntries);
  const std::string vocabulary = m.folder + "/BENCH.VOK";
  const std::string list = m.folder + (state.range(0) != 0 ? "/liste.kvtml" : "/liste.txt");
  std::ostringstream errors;
  HostConversionFiles files;
  if (importing &&
      ExportWordList(files, vocabulary, list, CodePage::Pc437(), errors) != kConversionDone)
    abort();
  ImportOptions replace;
  replace.force = true;
  double conversions = 0;
  double loadsAndSaves = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    const int done = importing ? ImportWordList(files, list, m.folder + "/NEU.VOK", replace,
                                                CodePage::Pc437(), errors)
                               : ExportWordList(files, vocabulary, list, CodePage::Pc437(), errors);
    conversions += CpuSeconds() - start;
    if (done != kConversionDone) state.SkipWithError("the conversion failed");
    state.PauseTiming();
    const double loadStart = CpuSeconds();
    if (!LoadAndSave(m)) state.SkipWithError("not every entry was read");
    loadsAndSaves += CpuSeconds() - loadStart;
    state.ResumeTiming();
  }
  ReportPerEntry(state, kEntries);
  // At most 2 is what a conversion may cost.
  state.counters["load_save_x"] = loadsAndSaves > 0 ? conversions / loadsAndSaves : 0;
}

void BM_ExportWordList(benchmark::State& state) { TimeConversion(state, false); }
void BM_ImportWordList(benchmark::State& state) { TimeConversion(state, true); }

BENCHMARK(BM_LoadAndSaveVocabularyFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWordList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWordList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexomat::bench
