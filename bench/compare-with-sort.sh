#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the vocabulary's costs beside a plain sort of the same data: builds
# lexomat_bench (Release), times loading, merging and building the German-to-foreign
# list at 10,000 and 100,000 entries, and times `LC_ALL=C sort` at 100,000 on the
# lines of such a vocabulary file (for loading and merging) and on the
# meaning-word pairs (for the list). Each cost must be no slower than its sort and
# grow from 10,000 to 100,000 entries by at most 15 times.
# Usage: bench/compare-with-sort.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-bench}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" -j1 lexomat_bench >/dev/null
# The same make-up as the benchmark's files: word, extra fields every third, two meanings.
entries=100000
awk -v n="$entries" 'BEGIN {
  for (i = 0; i < n; i++) {
    printf "vocabulum%d\n", 1000000 + i
    if (i % 3 == 0) printf "vocabuli\nn\n"
    printf "\nBedeutung %d\nWort\n\n", i
  }
}' | shuf --random-source=<(yes) >"$folder/vocabulary.txt"
awk -v n="$entries" 'BEGIN {
  for (i = 0; i < n; i++) {
    w = sprintf("vocabulum%d", 1000000 + i)
    printf "%cbedeutung%d\t%s\n", 97 + i % 26, i, w
    printf "%csinn%d\t%s\n", 65 + int(i / 3) % 26, int(i / 3), w
  }
}' | shuf --random-source=<(yes) >"$folder/pairs.txt"

# Milliseconds of one sort.
sort_ms() {
  local start end
  start=$(date +%s%N)
  LC_ALL=C sort "$1" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

# Three rounds, each running every benchmark and each sort three times; every
# figure counts with its best run. A shared machine only ever adds time, and rounds
# spread over a minute or two meet its quiet moments alike.
for round in 1 2 3; do
  "$build/lexomat_bench" --benchmark_filter='Load|Merge|BuildInvertedList' --benchmark_repetitions=3 \
    --benchmark_format=json --benchmark_out="$folder/bench$round.json" --benchmark_out_format=json \
    >/dev/null
  for _ in 1 2 3; do
    sort_ms "$folder/vocabulary.txt" >>"$folder/sort-lines"
    sort_ms "$folder/pairs.txt" >>"$folder/sort-pairs"
  done
done
sort_lines=$(sort -n "$folder/sort-lines" | head -1)
sort_pairs=$(sort -n "$folder/sort-pairs" | head -1)

python3 - "$sort_lines" "$sort_pairs" "$folder"/bench?.json <<'PY'
import json, sys
runs = {}
for path in sys.argv[3:]:
    for b in json.load(open(path))["benchmarks"]:
        if b["run_type"] == "iteration":
            runs[b["run_name"]] = min(runs.get(b["run_name"], b["real_time"]), b["real_time"])
sort_lines, sort_pairs = float(sys.argv[1]), float(sys.argv[2])
costs = [
    ("load, key order", "BM_LoadVocabularyFile/entries:{}/shuffled:0", sort_lines),
    ("load, shuffled", "BM_LoadVocabularyFile/entries:{}/shuffled:1", sort_lines),
    ("merge, shuffled", "BM_MergeVocabularyFile/entries:{}", sort_lines),
    ("German-to-foreign list", "BM_BuildInvertedList/entries:{}", sort_pairs),
]
print(f"{'cost':<24}{'10k ms':>10}{'100k ms':>10}{'sort 100k':>11}{'growth':>8}  verdict")
failed = False
for title, name, peer in costs:
    small, large = runs[name.format(10000)], runs[name.format(100000)]
    growth = large / small
    faults = []
    if large > peer: faults.append("slower than sort")
    if growth > 15: faults.append("grows more than 15 x")
    failed |= bool(faults)
    verdict = "within bounds" if not faults else "OUT OF BOUNDS: " + ", ".join(faults)
    print(f"{title:<24}{small:>10.1f}{large:>10.1f}{peer:>11.0f}{growth:>7.1f}x  {verdict}")
sys.exit(1 if failed else 0)
PY
