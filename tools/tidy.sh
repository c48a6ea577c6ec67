#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over sources of the program and the
# test machine: the files named; with --changed the ones that differ from the branch's
# upstream (or, without one, from HEAD), new ones included; with --all every one.
# A finding fails the run. Needs a configured build (compile_commands.json), build/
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
    base="$(git merge-base HEAD '@{upstream}' 2>/dev/null || git rev-parse HEAD)"
    mapfile -t files < <({ git diff --name-only "$base" -- 'src/*.cpp' 'testing/*.cpp'
                           git ls-files --others --exclude-standard 'src/*.cpp' 'testing/*.cpp'; } |
                         sort -u) ;;
  *)
    files=("$@") ;;
esac

existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
[ ${#existing[@]} -eq 0 ] && exit 0
echo "clang-tidy: ${#existing[@]} file(s)"
printf '%s\n' "${existing[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-sign-conversion 2>/dev/null
