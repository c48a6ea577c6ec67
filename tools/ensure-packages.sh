# Installs, with apt-get, whatever the build, the tests and the program need and the
# machine lacks. Sourced by ./run and ./test.
lexomat_packages=(g++ cmake ninja-build libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux clang libclang-rt-dev)

lexomat_missing=()
for p in "${lexomat_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || lexomat_missing+=("$p")
done
if [ ${#lexomat_missing[@]} -gt 0 ]; then
  echo "Installing: ${lexomat_missing[*]}"
  lexomat_sudo=""
  [ "$(id -u)" -ne 0 ] && lexomat_sudo="sudo"
  $lexomat_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $lexomat_sudo apt-get install -y -qq --no-install-recommends "${lexomat_missing[@]}"
fi
