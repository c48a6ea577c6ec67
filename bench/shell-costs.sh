#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what the program costs while nobody works with it: the real time the
# delivered title picture takes to build, and the processor time the program uses
# while it sits at the main menu for ten seconds (its clock running).
# Usage: bench/shell-costs.sh [path to lexomat2]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$here/build/lexomat2}"
folder="$(mktemp -d)"
socket="lexomat-bench-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$folder"' EXIT
cp "$here"/data/LEXOMAT2.1ST "$here"/data/LEXOMAT2.HLP "$folder/"

tmux_() { env -i PATH=/usr/bin:/bin HOME=/tmp LANG=C.UTF-8 TERM=xterm-256color tmux -L "$socket" -f /dev/null -u "$@"; }
screen_shows() { tmux_ capture-pane -t bench -p | grep -qF -- "$1"; }
wait_for() {
  for _ in $(seq 1 600); do screen_shows "$1" && return 0; sleep 0.02; done
  echo "the screen never showed: $1" >&2; exit 1
}

start=$(date +%s.%N)
tmux_ new-session -d -x 80 -y 25 -s bench "cd '$folder' && '$program'" \; set-option -g status off
# The picture is complete when the program stops drawing: its flights end at row 20.
previous=""
while :; do
  sleep 0.05
  now="$(tmux_ capture-pane -t bench -p)"
  if [ "$now" = "$previous" ] && [ -n "$(echo "$now" | tr -d ' \n')" ]; then break; fi
  previous="$now"
done
title_seconds=$(echo "$(date +%s.%N) - $start - 0.05" | bc)
printf 'title picture built in   %.2f s of real time\n' "$title_seconds"

tmux_ send-keys -t bench Space
wait_for "H a u p t - M e n u"
pid=$(pgrep -n -f "^$program\$" || pgrep -n lexomat2)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
printf 'main menu, 10 s:         %.2f s of processor time\n' "$(echo "($after - $before) / $hz" | bc -l)"
tmux_ send-keys -t bench Escape
wait_for "(J/N)"
tmux_ send-keys -t bench j
