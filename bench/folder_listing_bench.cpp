// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder of 10,000 and 100,000 long names that all share their first
// letters and extension, so that every one needs an alias and, beyond 65,536 names,
// the aliases of the wider form. The figure to compare is the time per name: it
// should stay about the same as the folder grows.
//
// A folder of 1,000 chained links: each goes through a long SUB/../SUB/.. target or a
// chain of links to links, or uses its whole budget and arrives. Listing it (as the
// file dialog does) costs each link at most its budget; an action on a file beside
// them (opening, saving) costs none. links_per_action counts the steps links cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_machine.h"
#include "host/host_file_system.h"
#include "host/host_folder.h"
#include "pc/text_writer.h"

namespace lexomat::bench {
namespace {

void BM_ListFolderOfLongNames(benchmark::State& state) {
  const int names = static_cast<int>(state.range(0));
  BenchFolder folder;
  for (int i = 0; i < names; ++i) {
    const std::string path = folder.folder + "/long name " + std::to_string(i) + ".vok";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
      state.SkipWithError("cannot make the folder's files");
      return;
    }
    close(fd);
  }
  HostFileSystem files(folder.folder);
  for (auto _ : state) {
    std::vector<DirectoryEntry> found = files.Search("*.*", FileAttr::Any);
    if (found.size() != static_cast<size_t>(names)) state.SkipWithError("names were lost");
    benchmark::DoNotOptimize(found);
  }
  ReportPerEntry(state, names);
}

BENCHMARK(BM_ListFolderOfLongNames)->Unit(benchmark::kMillisecond)->Arg(10'000)->Arg(100'000);

std::string Repeat(const std::string& part, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += part;
  return all;
}

// The folder of chained links: a third each through a target of 570 SUB/.. pairs,
// through the 39 links of a chain whose every link has such a target, and within the
// budget.
bool MakeChainedLinks(const std::string& folder, int links) {
  const std::string pairs = Repeat("SUB/../", 570);
  bool made = std::filesystem::create_directory(folder + "/SUB");
  std::ofstream(folder + "/REAL.VOK") << "Lexomat by Quendril\r\n";
  std::string next = "REAL.VOK";
  for (int hop = 38; hop >= 0; --hop) {
    const std::string name = "h" + std::to_string(hop) + ".lnk";
    std::string target = pairs;
    target += next;
    std::string path = folder;
    path += "/";
    path += name;
    made = made && symlink(target.c_str(), path.c_str()) == 0;
    next = name;
  }
  const std::string targets[] = {pairs + "REAL.VOK", pairs + "h0.lnk",
                                 Repeat("./", kLinkStepBudget - 1) + "REAL.VOK"};
  for (int i = 0; i < links; ++i) {
    const std::string name = folder + "/link" + std::to_string(i) + ".vok";
    made = made && symlink(targets[i % 3].c_str(), name.c_str()) == 0;
  }
  return made;
}

void BM_ChainedLinks(benchmark::State& state, bool listing) {
  BenchFolder folder;
  if (!MakeChainedLinks(folder.folder, 1'000)) {
    state.SkipWithError("cannot make the links");
    return;
  }
  HostFileSystem files(folder.folder);
  const uint64_t before = LinkStepsTaken();
  for (auto _ : state) {
    if (listing) {
      std::vector<DirectoryEntry> found = files.Search("*.*", FileAttr::Any);
      benchmark::DoNotOptimize(found);
    } else {
      TextWriter writer = files.CreateText("REAL.VOK");
      if (!files.OpenText("REAL.VOK").IsOpen() || !writer.WriteLine("x") || !writer.Commit()) {
        state.SkipWithError("the file beside the links cannot be used");
      }
    }
  }
  state.counters["links_per_action"] = benchmark::Counter(
      static_cast<double>(LinkStepsTaken() - before), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(BM_ChainedLinks, Listing, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChainedLinks, FileBeside, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexomat::bench
