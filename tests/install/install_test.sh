#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program: installs the build into a fresh prefix, checks what lands
# there, the manual page, the answers of the command line, and starts the installed
# program in an empty folder in a terminal (tmux), where it shows its title and then
# the main menu with the title and help copied in.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
build="$1"
work="$(mktemp -d)"
socket="lexomat-install-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what="$1"; shift; "$@" >/dev/null 2>&1 || fail "$what"; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
for f in bin/lexomat2 share/lexomat2/LEXOMAT2.1ST share/lexomat2/LEXOMAT2.HLP \
         share/lexomat2/LATEIN.VOK share/lexomat2/ENGLISCH.VOK share/man/man1/lexomat2.1 \
         share/doc/lexomat2/README.md share/icons/hicolor/scalable/apps/lexomat2.svg \
         share/applications/example.c_seed_fb051311.lexomat2.desktop \
         share/metainfo/example.c_seed_fb051311.lexomat2.metainfo.xml; do
  [ -f "$prefix/$f" ] || fail "installed: $f"
done
check "the manual page renders" bash -c "man -l '$prefix/share/man/man1/lexomat2.1' | grep -q 'lexomat2 \[--printer BEFEHL\] \[ORDNER\]'"
# The manual page: no complaint of groff or man, and every section and every screen's keys.
page="$prefix/share/man/man1/lexomat2.1"
warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "man --warnings: $warnings"
rendered="$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)"
for section in NAME ÜBERSICHT BESCHREIBUNG OPTIONEN TASTEN DATEIEN UMGEBUNG EXIT-STATUS \
               BEISPIELE "FEHLER MELDEN" COPYRIGHT "SIEHE AUCH"; do
  grep -qx "$section" <<<"$rendered" || fail "the manual page lacks the section $section"
done
for screen in Titelbild Hauptmenü Eingabefelder "Dateiauswahl (F1 bis F4)" "Vokabeln eingeben (F5)" \
              "Vokabellisten" "Vokabeln ändern" "Vokabel löschen (F7)" "Üben (F6)" "Drucken (F8)" \
              "Wörterbücher (F9, F10)" "Einstellungen (Tab)" "Hilfe"; do
  grep -q "^   $screen" <<<"$rendered" || fail "the manual page lacks the keys of $screen"
done
for example in "lexomat2 ~/vokabeln" "lexomat2 --import" "--printer 'lp -o raw'" \
               "--printer 'iconv -f CP437 -t UTF-8 | lp'"; do
  grep -qF -- "$example" <<<"$rendered" || fail "the manual page lacks the example $example"
done

program="$prefix/bin/lexomat2"
expect_exit() {
  local code="$1" stream="$2" text="$3"; shift 3
  local out err status
  out="$("$program" "$@" 2>"$work/stderr")"; status=$?
  err="$(cat "$work/stderr")"
  [ "$status" -eq "$code" ] || fail "lexomat2 $*: exit $status, not $code"
  case "$stream" in
    out) [[ "$out" == *"$text"* ]] || fail "lexomat2 $*: stdout lacks '$text'" ;;
    err) [[ "$err" == *"$text"* ]] || fail "lexomat2 $*: stderr lacks '$text'" ;;
  esac
}
expect_exit 0 out "Aufruf: lexomat2 [--codepage N] [--printer BEFEHL] [ORDNER]" --help
expect_exit 0 out "lexomat2 (Lexomat 2) " --version
expect_exit 2 err "lexomat2: unbekannte Option: --drucken" --drucken
expect_exit 2 err "lexomat2: kein Ordner: $work/fehlt" "$work/fehlt"
expect_exit 2 err "nur ein Ordner" "$work" "$work"
expect_exit 0 out "Copyright (C) 2026 The Lexomat 2 developers" --vers

# Word lists through the installed program: a sample vocabulary to KVTML and back, and
# the failures that must not pass as success.
samples="$prefix/share/lexomat2"
check "export to KVTML" "$program" --export "$samples/LATEIN.VOK" "$work/latein.kvtml"
check "import of KVTML" "$program" --import "$work/latein.kvtml" "$work/L.VOK"
check "the same words back" cmp <("$program" --export "$samples/LATEIN.VOK") \
  <("$program" --export "$work/L.VOK" -)
expect_exit 1 err "gibt es schon" --import "$work/latein.kvtml" "$work/L.VOK"
"$program" --export "$samples/LATEIN.VOK" >/dev/full 2>/dev/null
[ $? -eq 1 ] || fail "an export to a full device ends with 1"
# The reader is gone long before the program writes.
{ sleep 0.5; "$program" --export "$samples/LATEIN.VOK" 2>/dev/null; } | true
[ "${PIPESTATUS[0]}" -eq 1 ] || fail "an export into a closed pipe ends with 1"

empty="$work/leer"
mkdir "$empty"
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "cd '$work' && LANG=C.UTF-8 TERM=xterm-256color '$program' '$empty'; sleep 30"
shows() {
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p | grep -q "$1" && return 0
    sleep 0.1
  done
  return 1
}
shows "██████ ██████" || fail "the title is shown"
# The title takes no key while it builds up: Space until the menu comes.
menu=no
for _ in $(seq 20); do
  tmux -L "$socket" send-keys Space
  for _ in $(seq 10); do
    tmux -L "$socket" capture-pane -p | grep -q "H a u p t - M e n u" && menu=yes && break 2
    sleep 0.1
  done
done
[ "$menu" = yes ] || fail "the main menu is shown"
[ -f "$empty/LEXOMAT2.1ST" ] && [ -f "$empty/LEXOMAT2.HLP" ] || fail "title and help copied"
[ -e "$empty/LATEIN.VOK" ] && fail "a sample vocabulary was copied"

# A folder with a help of its own keeps it.
own="$work/eigen"
mkdir "$own"
printf 'meine Hilfe\r\n' > "$own/LEXOMAT2.HLP"
tmux -L "$socket" new-session -d -x 80 -y 25 \
  "LANG=C.UTF-8 TERM=xterm-256color '$program' '$own'; sleep 30"
for _ in $(seq 100); do [ -f "$own/LEXOMAT2.1ST" ] && break; sleep 0.1; done
[ -f "$own/LEXOMAT2.1ST" ] || fail "the title copied next to a help of the folder's own"
[ "$(cat "$own/LEXOMAT2.HLP")" = $'meine Hilfe\r' ] || fail "the folder's own help was kept"

[ "$failures" -eq 0 ] && echo "installed program: all checks passed"
exit "$failures"
