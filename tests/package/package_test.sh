#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: builds it with dpkg-buildpackage from a copy of the source tree
# (the files git knows, as they are now), runs lintian on the .deb and the .changes
# (no error, no warning), checks what the package holds, validates its desktop entry
# and AppStream metadata, and that the changelog's version is the program's.
# Ends with 77 (skipped) and the reason where the packaging tools or the build
# dependencies are missing; tools/ensure-packages.sh installs them (purpose "package").
# Usage: package_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"

missing=()
for tool in dpkg-buildpackage dh lintian desktop-file-validate appstreamcli git; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: the packaging tools are missing: ${missing[*]} (lexomat_purpose=package tools/ensure-packages.sh installs them)"
  exit 77
fi
if ! unmet="$(cd "$source_dir" && dpkg-checkbuilddeps 2>&1)"; then
  echo "SKIP: the build dependencies are missing: $unmet"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A copy of what git tracks (and new files not yet added), without any build folder.
tree="$work/lexomat2"
mkdir "$tree"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf -) | tar -xf - -C "$tree" || { echo "FAIL: copying the tree"; exit 1; }

start=$SECONDS
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=2" nice dpkg-buildpackage -us -uc -b \
        >"$work/build.log" 2>&1); then
  tail -n 40 "$work/build.log"
  echo "FAIL: dpkg-buildpackage"
  exit 1
fi
echo "dpkg-buildpackage: $((SECONDS - start)) s"

deb=("$work"/lexomat2_*.deb)
changes=("$work"/lexomat2_*.changes)
[ -f "${deb[0]}" ] && [ -f "${changes[0]}" ] || { echo "FAIL: no .deb or .changes"; exit 1; }

lintian --fail-on error,warning "${deb[0]}" "${changes[0]}" >"$work/lintian.log" 2>&1 ||
  fail "lintian fails"
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian reports errors or warnings"; fi

contents="$(dpkg-deb -c "${deb[0]}")"
for f in usr/bin/lexomat2 usr/share/man/man1/lexomat2.1.gz \
         usr/share/lexomat2/LEXOMAT2.1ST usr/share/lexomat2/LEXOMAT2.HLP \
         usr/share/lexomat2/LATEIN.VOK usr/share/lexomat2/ENGLISCH.VOK \
         usr/share/applications/example.c_seed_fb051311.lexomat2.desktop \
         usr/share/icons/hicolor/scalable/apps/lexomat2.svg \
         usr/share/metainfo/example.c_seed_fb051311.lexomat2.metainfo.xml \
         usr/share/doc/lexomat2/copyright; do
  grep -q " \./$f\$" <<<"$contents" || fail "the package lacks /$f"
done

root="$work/root"
dpkg-deb -x "${deb[0]}" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }

# The package's version is the program's.
version="$(cd "$tree" && dpkg-parsechangelog -S Version)"
shown="$("$root/usr/bin/lexomat2" --version | head -n 1)"
[ "$shown" = "lexomat2 (Lexomat 2) $version" ] || fail "package version $version, program says '$shown'"

if [ "$failures" -gt 0 ]; then
  cat "$work/lintian.log"
  exit 1
fi
echo "Debian package: all checks passed"
