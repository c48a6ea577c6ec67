#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over sources of the program and the
# test machine: the files named; with --all every one (as ./test does); with --changed
# the ones that differ from where the branch left the main branch (origin/HEAD,
# origin/main or main, the first there is), uncommitted and new ones included: a quick
# check while working on a branch. A finding fails the run. Needs a configured build (compile_commands.json), build/
# unless LEXOMAT_BUILD names another. The build's flags are GCC's: clang skips the
# options it does not know, and its -Wconversion leaves signedness to GCC's rules.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LEXOMAT_BUILD:-$here/build}"
cd "$here"

case "${1:-}" in
  --all)
    mapfile -t files < <(git ls-files 'src/*.cpp' 'testing/*.cpp') ;;
  --changed)
    # Not the branch's own upstream: in a fresh clone of the branch that is HEAD itself.
    base=""
    for main in origin/HEAD origin/main main; do
      base="$(git merge-base HEAD "$main" 2>/dev/null)" && break
    done
    [ -n "$base" ] || { echo "tidy.sh --changed: no main branch to compare with; use --all" >&2; exit 2; }
    echo "clang-tidy: the sources changed since $(git rev-parse --short "$base")"
    mapfile -t files < <({ git diff --name-only "$base" -- 'src/*.cpp' 'testing/*.cpp'
                           git ls-files --others --exclude-standard 'src/*.cpp' 'testing/*.cpp'; } |
                         sort -u) ;;
  *)
    files=("$@") ;;
esac

existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if [ ${#existing[@]} -eq 0 ]; then
  echo "clang-tidy: no source to check"
  exit 0
fi
echo "clang-tidy: ${#existing[@]} file(s)"
printf '%s\n' "${existing[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-sign-conversion 2>/dev/null
