#!/usr/bin/env bash
# The call-loop check must find two files that call each other, also through
# a third one, and accept files that only call downward.
set -euo pipefail
check=${1:?check script}
cxx=${2:?C++ compiler}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

lib() {  # name, then "file:source" pairs
  local name=$1
  shift
  local objs=()
  for pair in "$@"; do
    printf '%s\n' "${pair#*:}" >"${pair%%:*}.cpp"
    "$cxx" -c "${pair%%:*}.cpp" -o "${pair%%:*}.cpp.o"
    objs+=("${pair%%:*}.cpp.o")
  done
  rm -f "lib$name.a"
  ar rcs "lib$name.a" "${objs[@]}"
}

lib down 'a:int b(); int a() { return b(); }' 'b:int c(); int b() { return c(); }' 'c:int c() { return 1; }'
bash "$check" libdown.a || { echo "a downward chain was rejected" >&2; exit 1; }

lib pair 'p:int q(); int p() { return q(); }' 'q:int p(); int q() { return p() + 1; }'
if bash "$check" libpair.a 2>/dev/null; then echo "two files calling each other passed" >&2; exit 1; fi

lib ring 'r:int s(); int r() { return s(); }' 's:int t(); int s() { return t(); }' \
  't:extern int g; int t() { return g; }' 'u:int r(); int g = 1; int u() { return r(); }'
# t uses a variable of u, and u calls r: the loop r -> s -> t -> u -> r.
if bash "$check" libring.a 2>/dev/null; then echo "a loop through four files passed" >&2; exit 1; fi
named=$(bash "$check" libdown.a libpair.a 2>&1 || true)
[[ $named =~ loop:\ pair/(p.cpp.o\ pair/q|q.cpp.o\ pair/p).cpp.o$ ]] ||
  { echo "the loop was not named: $named" >&2; exit 1; }
echo ok
