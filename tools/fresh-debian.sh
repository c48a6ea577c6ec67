#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves the README's promise on a fresh machine: builds a minimal Debian 12 (bookworm)
# in a folder with debootstrap, clones the project into it and, as root there, runs
# ./run without a terminal (it installs its own packages, builds, and starts the
# program, which ends at once with exit code 1 for want of a terminal), then ./test
# (with --ci .ci/run instead, which runs ./test and then the fuzzers). The project's
# own package step has to install everything; nothing comes from this machine but the
# project's committed history. Run it after any change of the package lists,
# the install rules or the tools the tests call. Needs root; installs debootstrap
# where it is missing.
#
# The fresh system is debootstrap's minbase variant (the packages of priority
# "required": dpkg, apt, coreutils, bash, util-linux, ...) plus git, and nothing else:
# the strictest reading of "a Debian with git and root", as in a container image.
# No ca-certificates: the project is cloned from this machine, and apt reaches the
# mirror over plain http as this machine's own sources do.
#
# What is tested is the HEAD commit of the repository the script lies in (uncommitted
# changes are not), cloned to /root/src/lexomat2 in the fresh system (./run's own
# folder is ~/lexomat2). Its packages come
# from the Debian mirror this machine's apt sources name (or --mirror).
#
# The fresh system gets /proc, /sys, /dev, /dev/pts and /dev/shm, and its folder is
# mounted on itself so that its / is a mount point, as on a real machine (the tests
# that mount a memory disk of their own need that). All of it is mounted in a mount
# namespace of its own, so none of it is seen outside the run; it is also unmounted
# on every exit, on failure and on Ctrl+C alike, and the processes left in the fresh
# system are ended. Then the folder is removed (kept with --keep) and the script
# checks that nothing under it is still mounted.
#
# Usage: tools/fresh-debian.sh [--ci] [--keep] [--mirror URL] [FOLDER]
#   --ci          run .ci/run (./test, then a short run of each fuzzer) instead of ./test
#   --keep        keep the folder afterwards (to look around: chroot FOLDER bash; mount
#                 /proc, /dev and /dev/pts first for the tests)
#   --mirror URL  the Debian mirror (default: the one of this machine's apt sources)
#   FOLDER        where the system is built: must not exist or be empty (default: a
#                 new folder under /var/tmp)
set -euo pipefail
# The whole script is read before it runs (one block): a checkout during the long run
# must not change what the running script does next.
{
here="$(cd "$(dirname "$0")/.." && pwd)"
suite=bookworm
target=/root/src/lexomat2

usage() { sed -n '/^# Usage:/,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; }

# The Debian mirror of this machine's apt sources: the first deb source of the
# suite itself, in one-line (*.list) or deb822 (*.sources) form.
machine_mirror() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '$1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
      if ($(i + 1) == suite) { print $i; exit } }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" 'BEGIN { RS = ""; FS = "\n" }
      { types = uris = suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = $i
          if ($i ~ /^URIs:/) uris = $i
          if ($i ~ /^Suites:/) suites = $i
        }
        if (types ~ /[ \t]deb([ \t]|$)/ && (suites " ") ~ ("[ \t]" suite "[ \t]")) {
          split(uris, u, /[ \t]+/); print u[2]; exit } }' "$f"
  done
}

# The steps in the fresh system, in the clone ($1), as root: ./run first, on the bare
# system, so that its own package list is what is tried; then the tests ($2).
# shellcheck disable=SC2016  # expanded there
steps='cd "$1" || exit 1
start=$SECONDS
echo "== ./run without a terminal"
./run </dev/null >/root/run.log 2>&1
code=$?
tail -n 1 /root/run.log
if [ "$code" -ne 1 ] || ! grep -q "braucht ein Terminal" /root/run.log; then
  tail -n 30 /root/run.log
  echo "== ./run: exit $code, not the program ending for want of a terminal"
  exit 1
fi
echo "== ./run: installed, built and started in $((SECONDS - start)) s"
start=$SECONDS
echo "== $2"
"$2"
code=$?
echo "== $2: exit $code after $((SECONDS - start)) s"
exit "$code"'

# --- Inside the mount namespace of its own: mounts, runs, unmounts. ---
if [ "${1:-}" = --inside ]; then
  root="$2" tests="$3"
  # shellcheck disable=SC2317  # called by the trap
  inside_cleanup() {
    trap - EXIT INT TERM
    # Whatever the tests left running in the fresh system (a tmux server, a sleep).
    local p pids=()
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && pids+=("${p#/proc/}")
    done
    [ ${#pids[@]} -gt 0 ] && kill -KILL "${pids[@]}" 2>/dev/null
    umount -R "$root" 2>/dev/null || umount -R -l "$root" 2>/dev/null || true
  }
  trap inside_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
  # A root login: a HOME, a PATH, no locale of its own (none is installed), the
  # terminal this script runs in, when there is one.
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${TERM:+TERM="$TERM"} /bin/bash -c "$steps" fresh-debian "$target" "$tests"
  exit $?
fi

ci=no keep=no mirror="" folder=""
while [ $# -gt 0 ]; do
  case "$1" in
    --ci) ci=yes ;;
    --keep) keep=yes ;;
    --mirror) mirror="${2:?--mirror needs a URL}"; shift ;;
    --mirror=*) mirror="${1#--mirror=}" ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "unknown option: $1" >&2; usage >&2; exit 2 ;;
    *) [ -z "$folder" ] || { echo "only one folder" >&2; exit 2; }; folder="$1" ;;
  esac
  shift
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian.sh needs root (debootstrap, chroot, mount)" >&2; exit 1; }
[ -n "$mirror" ] || mirror="$(machine_mirror | head -n 1)"
[ -n "$mirror" ] || { echo "no Debian mirror for $suite in /etc/apt/sources*; name one with --mirror" >&2; exit 1; }

if ! command -v debootstrap >/dev/null 2>&1; then
  echo "== installing debootstrap"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

if [ -z "$folder" ]; then
  folder="$(mktemp -d /var/tmp/lexomat-fresh-debian.XXXXXX)"
else
  mkdir -p "$folder"
  [ -z "$(ls -A "$folder")" ] || { echo "not empty: $folder" >&2; exit 2; }
fi
root="$(cd "$folder" && pwd -P)"
[ "$root" != / ] || { echo "not the machine's own root" >&2; exit 2; }
# It becomes the fresh system's /, which users other than root (apt's _apt, man's man)
# must be able to enter: mktemp makes it 0700.
chmod 0755 "$root"

log="$root.debootstrap.log"
# shellcheck disable=SC2317  # called by the trap
mounted_under() { findmnt -rn -o TARGET | awk -v r="$root" '$0 == r || index($0, r "/") == 1'; }
# shellcheck disable=SC2317  # called by the trap
cleanup() {
  local status=$?
  trap - EXIT INT TERM
  rm -f "$log"
  if [ -n "$(mounted_under)" ]; then
    echo "still mounted under $root:" >&2; mounted_under >&2
    echo "the folder is kept; unmount with: umount -R $root" >&2
    exit 1
  fi
  if [ "$keep" = yes ]; then
    echo "== kept: $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start=$SECONDS
echo "== debootstrap --variant=minbase --include=git $suite $root $mirror"
debootstrap --variant=minbase --include=git "$suite" "$root" "$mirror" >"$log" 2>&1 ||
  { tail -n 20 "$log" >&2; exit 1; }
echo "== built in $((SECONDS - start)) s"

commit="$(git -C "$here" rev-parse HEAD)"
echo "== cloning $commit to $target"
git clone -q --no-checkout "$here" "$root$target"
git -C "$root$target" checkout -q "$commit"
# Back on the branch when HEAD is on one, as in a fresh clone of that branch.
branch="$(git -C "$here" symbolic-ref -q --short HEAD || true)"
[ -z "$branch" ] || git -C "$root$target" checkout -q -B "$branch" "$commit"

tests=./test
[ "$ci" = no ] || tests=.ci/run
echo "== in the fresh system: ./run, $tests"
set +e
unshare --mount --propagation private "$0" --inside "$root" "$tests"
status=$?
set -e
exit "$status"
}
