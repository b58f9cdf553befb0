# shellcheck shell=bash
# For the scripts that run the built program outside tmux (install, package,
# schedule): bin and src from the arguments, a scratch directory dir removed
# at exit, fail, and the KELDRIN.AUT record helpers.
export LC_ALL=C.UTF-8
bin=$(realpath "$1")
src=$(realpath "$2")
# shellcheck source=tests/e2e/aut_lib.sh
. "$src/tests/e2e/aut_lib.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The build directory that holds the binary (the one with CMakeCache.txt).
build_dir() {
  local d
  d=$(dirname "$bin")
  while [ ! -f "$d/CMakeCache.txt" ] && [ "$d" != / ]; do d=$(dirname "$d"); done
  echo "$d"
}
