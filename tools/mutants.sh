#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The mutation sample: breaks the program by one token at a time, at the places that
# tools/mutants.txt lists, and checks that the fast tests notice each break. Every
# mutant replaces a text that occurs exactly once in its file by another text, builds
# the fast tests, runs them (ctest -L fast) and puts the file back; a mutant that
# every test passes has survived, and is a boundary no test holds.
#
# Usage: tools/mutants.sh [--list] [PATTERN]
#   PATTERN  only the mutants whose line in tools/mutants.txt matches it (grep -E)
#   --list   name the mutants, run nothing
# LEXOMAT_BUILD names the build folder (default: build; configured here when missing),
# LEXOMAT_MUTANT_JOBS the builds' and tests' parallel jobs (default: 2).
#
# The file is put back on every exit (also on Ctrl+C); the sources are never left
# mutated. Exit code 0 when every mutant was killed, 1 when one survived or its text
# is no longer found exactly once (the table needs mending after a change).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LEXOMAT_BUILD:-$here/build}"
jobs="${LEXOMAT_MUTANT_JOBS:-2}"
table="$here/tools/mutants.txt"
cd "$here"

list=no pattern=""
for arg in "$@"; do
  case "$arg" in
    --list) list=yes ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) pattern="$arg" ;;
  esac
done

# The table: one mutant a line, four fields separated by tabs: file, the text, its
# replacement (may be empty), what the mutant breaks. # begins a comment.
mutants=()
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in "" | "#"*) continue ;; esac
  [ -z "$pattern" ] || printf '%s\n' "$line" | grep -Eq -- "$pattern" || continue
  mutants+=("$line")
done <"$table"
[ ${#mutants[@]} -gt 0 ] || { echo "no mutant matches" >&2; exit 1; }

field() {  # field N LINE: the Nth tab-separated field (empty fields kept)
  local n="$1" rest="$2" i
  for ((i = 1; i < n; i++)); do
    [[ "$rest" == *$'\t'* ]] || { rest=""; break; }
    rest="${rest#*$'\t'}"
  done
  printf '%s' "${rest%%$'\t'*}"
}

occurrences() {  # occurrences FILE TEXT: how often the text occurs in the file
  local content rest
  [ -f "$1" ] || { echo 0; return; }
  content="$(cat "$1"; printf x)"
  content="${content%x}"
  rest="${content//"$2"/}"
  echo $(((${#content} - ${#rest}) / ${#2}))
}

if [ "$list" = yes ]; then
  for m in "${mutants[@]}"; do
    count="$(occurrences "$(field 1 "$m")" "$(field 2 "$m")")"
    printf '%s%s: %s -> %s  (%s)\n' "$([ "$count" -eq 1 ] || echo "STALE ($count times) ")" \
      "$(field 1 "$m")" "$(field 2 "$m")" "$(field 3 "$m")" "$(field 4 "$m")"
  done
  exit 0
fi

[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXOMAT_WERROR=ON \
    -DLEXOMAT_TESTS=ON >/dev/null
logs="$(mktemp -d /tmp/lexomat-mutants.XXXXXX)"
backup="$logs/original"
mutated=""
restore() {
  if [ -n "$mutated" ]; then
    cp -p "$backup" "$mutated"
    touch "$mutated"  # newer than the mutant's objects: the next build takes it again
    mutated=""
  fi
}
trap restore EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

build_fast() { nice cmake --build "$build" -j "$jobs" --target "${2:-fast_tests}" >"$1" 2>&1; }
run_fast() {
  nice ctest --test-dir "$build" -L '^fast$' -j "$jobs" --timeout 120 --stop-on-failure \
    --output-on-failure >"$1" 2>&1
}
# A mutant is first tried on lexomat_tests alone, in a few shards at once (some tests
# wait for real time), each up to its first failure: that kills most mutants soonest.
# What it lets through meets every fast test.
shards=3
kills_quickly() {
  local log="$1" shard pids=() status=1
  build_fast "$log" lexomat_tests || return 1
  for ((shard = 0; shard < shards; shard++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard nice timeout 300 \
      "$build/lexomat_tests" --gtest_fail_fast --gtest_brief=1 >"$log.$shard" 2>&1 &
    pids+=("$!")
  done
  for shard in "${pids[@]}"; do wait "$shard" || status=0; done
  cat "$log".[0-9]* >>"$log"
  rm -f "$log".[0-9]*
  return "$status"
}

# The unbroken program first: a mutant only counts as killed when every test passed
# without it.
echo "== the fast tests on the unbroken sources"
build_fast "$logs/build-original.log" || { cat "$logs/build-original.log"; exit 1; }
run_fast "$logs/tests-original.log" || { tail -n 40 "$logs/tests-original.log"; exit 1; }
if kills_quickly "$logs/tests-original.log"; then
  tail -n 40 "$logs/tests-original.log"
  exit 1
fi

killed=0 survived=0 stale=0 unbuilt=0 n=0
report=()
for m in "${mutants[@]}"; do
  n=$((n + 1))
  file="$(field 1 "$m")" from="$(field 2 "$m")" to="$(field 3 "$m")" what="$(field 4 "$m")"
  label="$file: '$from' -> '$to'"
  count="$(occurrences "$file" "$from")"
  if [ "$count" -ne 1 ]; then
    stale=$((stale + 1))
    report+=("STALE     $label (found $count times)")
    echo "[$n/${#mutants[@]}] stale: $label"
    continue
  fi
  content="$(cat "$file"; printf x)"
  content="${content%x}"
  cp -p "$file" "$backup"
  mutated="$file"
  printf '%s' "${content/"$from"/"$to"}" >"$file"
  log="$logs/mutant-$n.log"
  start=$SECONDS
  if kills_quickly "$log"; then
    result="killed"
    killed=$((killed + 1))
  elif ! build_fast "$log"; then
    result="no build"
    unbuilt=$((unbuilt + 1))
  elif run_fast "$log"; then
    result="SURVIVED"
    survived=$((survived + 1))
  else
    result="killed"
    killed=$((killed + 1))
  fi
  restore
  failing="$({ grep -oE '^\[  FAILED  \] [A-Za-z0-9_./]+' "$log" | sed 's/^.*\] //'
               grep -oE '[0-9]+ - [^ ]+ \((Failed|Timeout|SEGFAULT|Subprocess aborted)\)' "$log" |
                 sed -E 's/^[0-9]+ - //'; } | sort -u | head -n 3 | paste -sd ' ' || true)"
  echo "[$n/${#mutants[@]}] $result in $((SECONDS - start)) s: $label  ($what)${failing:+ by $failing}"
  report+=("$(printf '%-9s %s  (%s)' "$result" "$label" "$what")")
done

# Back to the unbroken objects.
build_fast "$logs/build-after.log" || { cat "$logs/build-after.log"; exit 1; }
echo
echo "== ${#mutants[@]} mutants: $killed killed, $unbuilt did not build, $survived survived, $stale stale"
printf '%s\n' "${report[@]}" | grep -E '^(SURVIVED|STALE)' || true
echo "(logs in $logs)"
[ "$survived" -eq 0 ] && [ "$stale" -eq 0 ]
