#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a number of
# seconds (60 unless given), then merges the inputs that reach new code into its
# corpus fuzz/corpus/<name>/ (not with MERGE=0, as in CI: the tracked corpus stays as
# it is). A crash stops the script; the input that caused it is kept in
# build-fuzz/artifacts/. Installs what is missing (clang, libFuzzer) as ./test does.
# Usage: [MERGE=0] [JOBS=n] fuzz/run-fuzzers.sh [seconds]     JOBS limits the build's jobs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
lexomat_purpose=fuzz . "$here/tools/ensure-packages.sh"
seconds="${1:-60}"
build="$here/build-fuzz"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXOMAT_FUZZ=ON >/dev/null
targets=()
for source in "$here"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  corpus="$here/fuzz/corpus/$name"
  finds="$build/finds/$name"
  mkdir -p "$corpus" "$finds"
  echo "== $target: $seconds s"
  # New inputs go to the first folder; the corpus is only read.
  "$build/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$finds" "$corpus"
  [ "${MERGE:-1}" = 0 ] && continue
  "$build/$target" -merge=1 "$corpus" "$finds" 2>&1 | grep -E "MERGE-OUTER: [0-9]+ new files" || true
done
