// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder of 10,000 and 100,000 long names that all share their first
// letters and extension, so that every one needs an alias and, beyond 65,536 names,
// the aliases of the wider form. The figure to compare is the time per name: it
// should stay about the same as the folder grows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "bench_machine.h"
#include "platform/file_system.h"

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
  FileSystem files(folder.folder);
  for (auto _ : state) {
    std::vector<DirectoryEntry> found = files.Search("*.*", FileAttr::Any);
    if (found.size() != static_cast<size_t>(names)) state.SkipWithError("names were lost");
    benchmark::DoNotOptimize(found);
  }
  ReportPerEntry(state, names);
}

BENCHMARK(BM_ListFolderOfLongNames)->Unit(benchmark::kMillisecond)->Arg(10'000)->Arg(100'000);

}  // namespace
}  // namespace lexomat::bench
