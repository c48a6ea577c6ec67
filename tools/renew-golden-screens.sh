#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the golden screen files tests/golden/*.screen anew from what the program shows
# now. Look at what changed (git diff tests/golden) before committing it.
# LEXOMAT_BUILD_DIR names the build folder (default: build, the plain build of ./test).
# Under CI (CI set, as CI services do) it refuses: there golden files are only checked.
set -euo pipefail
case "${CI:-}" in
  "" | false | 0) ;;
  *) echo "renew-golden-screens.sh: CI=$CI: golden screens are renewed by hand, never under CI" >&2
     exit 1 ;;
esac
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${LEXOMAT_BUILD_DIR:-$here/build}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${LEXOMAT_BUILD_JOBS:-$(nproc)}" --target lexomat_tests
LEXOMAT_RENEW_GOLDEN=1 "$build/lexomat_tests" --gtest_filter='*GoldenScreens.*' --gtest_brief=1
git -C "$here" status --short tests/golden
