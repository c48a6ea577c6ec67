// SPDX-License-Identifier: GPL-3.0-or-later
// Building the German-to-foreign list of a vocabulary of 10,000 and 100,000 entries
// with two meanings each: one of the word's own and one that it shares with two
// other words, their initials spread over the alphabet; and of as many words that
// all share one meaning besides their own, which gathers them all in one entry. The
// figure to compare is the time per entry.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_machine.h"
#include "listing/inverted_list.h"

namespace lexomat::bench {
namespace {

std::string OwnMeaning(int i) {
  return char('a' + i % 26) + std::string("bedeutung") + std::to_string(i);
}
std::string SharedMeaning(int i) {
  return char('A' + (i / 3) % 26) + std::string("sinn") + std::to_string(i / 3);
}

// Times building the German-to-foreign list of a vocabulary whose words have their own
// meaning and the one that second(i) gives; the list must have that many entries.
void TimeInverting(benchmark::State& state, std::string (*second)(int), int expected) {
  const int entries = static_cast<int>(state.range(0));
  BenchMachine m;
  for (int i = 0; i < entries; ++i) {
    InsertWord(m.heap, m.run.list, m.run.entryCount, Word(i));
    AddMeaning(m.heap, m.run.list, OwnMeaning(i));
    AddMeaning(m.heap, m.run.list, second(i));
  }
  for (auto _ : state) {
    VocabularyList inverted(m.heap);
    if (!BuildInvertedList(m.pc, m.run.list, inverted)) state.SkipWithError("the reserve ran out");
    state.PauseTiming();
    int built = 0;
    for (const VocabularyEntry* e = inverted.First(); e != nullptr; e = e->next) ++built;
    if (built != expected) state.SkipWithError("the inverted list is incomplete");
    inverted.Clear();  // given back while the clock stands
    state.ResumeTiming();
  }
  ReportPerEntry(state, entries);
}

void BM_BuildInvertedList(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  TimeInverting(state, SharedMeaning, entries + (entries + 2) / 3);
}

// Every word shares one meaning: a single entry of the list gathers them all.
void BM_BuildInvertedListOfOneSharedMeaning(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  TimeInverting(
      state, [](int) { return std::string("lieben"); }, entries + 1);
}

BENCHMARK(BM_BuildInvertedList)
    ->ArgNames({"entries"})
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildInvertedListOfOneSharedMeaning)
    ->ArgNames({"entries"})
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexomat::bench
