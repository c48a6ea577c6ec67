# SPDX-License-Identifier: GPL-3.0-or-later
# Makes sure the Debian packages for one purpose are installed, on a Debian that has
# no more than its base system: sourced by ./run (lexomat_purpose=run: compiler, CMake,
# Ninja, ncurses, pugixml), ./test (lexomat_purpose=test: also GoogleTest, Google
# Benchmark, tmux, clang and its tools, man for the manual page's test, pkill for the
# terminal tests, and everything of "package") and fuzz/run-fuzzers.sh
# (lexomat_purpose=fuzz: clang with libFuzzer instead of g++); lexomat_purpose=package
# is what building the Debian package needs (dpkg-buildpackage -us -uc -b) and checking
# it: the build dependencies with build-essential (which dpkg-checkbuilddeps asks for
# too), debhelper, lintian, desktop-file-validate, appstreamcli. tools/fresh-debian.sh
# checks these lists on a fresh minimal Debian.
# Installs what is missing with apt-get, as root or through sudo; where neither is at
# hand it names the missing packages and the command that installs them, and stops.
lexomat_packages=(cmake ninja-build libncurses-dev libpugixml-dev)
lexomat_packaging=(g++ build-essential dpkg-dev debhelper lintian desktop-file-utils appstream)
case "${lexomat_purpose:-test}" in
  run) lexomat_packages+=(g++) ;;
  fuzz) lexomat_packages+=(clang libclang-rt-dev) ;;
  package) lexomat_packages+=("${lexomat_packaging[@]}") ;;
  *) lexomat_packages+=("${lexomat_packaging[@]}" libgtest-dev libgmock-dev libbenchmark-dev tmux
                        clang libclang-rt-dev clang-format clang-tidy man-db procps) ;;
esac

lexomat_missing=()
for p in "${lexomat_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || lexomat_missing+=("$p")
done
if [ ${#lexomat_missing[@]} -gt 0 ]; then
  lexomat_sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      lexomat_sudo="sudo"
    else
      echo "Missing packages: ${lexomat_missing[*]}" >&2
      echo "Install them as root with:" >&2
      echo "  apt-get install ${lexomat_missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing: ${lexomat_missing[*]}"
  $lexomat_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $lexomat_sudo apt-get install -y -qq --no-install-recommends "${lexomat_missing[@]}"
fi
