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

std::string OwnMeaning(int i) { return char('a' + i % 26) + std::string("bedeutung") + std::to_string(i); }
std::string SharedMeaning(int i) { return char('A' + (i / 3) % 26) + std::string("sinn") + std::to_string(i / 3); }

void BM_BuildInvertedList(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  BenchMachine m;
  for (int i = 0; i < entries; ++i) {
    InsertWord(m.heap, m.run.list, m.run.entryCount, Word(i));
    AddMeaning(m.heap, m.run.list, OwnMeaning(i));
    AddMeaning(m.heap, m.run.list, SharedMeaning(i));
  }
  const int expected = entries + (entries + 2) / 3;
  for (auto _ : state) {
    VocabularyList inverted;
    if (!BuildInvertedList(m.pc, m.run.list, inverted)) state.SkipWithError("the reserve ran out");
    state.PauseTiming();
    int built = 0;
    for (const VocabularyEntry* e = inverted.first; e != nullptr; e = e->next) ++built;
    if (built != expected) state.SkipWithError("the inverted list is incomplete");
    ClearList(m.heap, inverted);
    state.ResumeTiming();
  }
  ReportPerEntry(state, entries);
}

void BM_BuildInvertedListOfOneSharedMeaning(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  BenchMachine m;
  for (int i = 0; i < entries; ++i) {
    InsertWord(m.heap, m.run.list, m.run.entryCount, Word(i));
    AddMeaning(m.heap, m.run.list, OwnMeaning(i));
    AddMeaning(m.heap, m.run.list, "lieben");
  }
  for (auto _ : state) {
    VocabularyList inverted;
    if (!BuildInvertedList(m.pc, m.run.list, inverted)) state.SkipWithError("the reserve ran out");
    state.PauseTiming();
    ClearList(m.heap, inverted);
    state.ResumeTiming();
  }
  ReportPerEntry(state, entries);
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
