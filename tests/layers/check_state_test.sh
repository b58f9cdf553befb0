#!/usr/bin/env bash
# The state check must find a mutable variable at namespace scope, one in an
# anonymous namespace and a changing function-local static, and accept
# constants, also those built at start-up, and the platform's own state.
set -euo pipefail
check=${1:?check script}
cxx=${2:?C++ compiler}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

lib() {  # library name, object name, source
  printf '%s\n' "$3" >"$2.cpp"
  $cxx -std=c++20 -c "$2.cpp" -o "$2.cpp.o"
  rm -f "lib$1.a"
  ar rcs "lib$1.a" "$2.cpp.o"
}

lib kd_clean a '#include <string>
#include <string_view>
constexpr int kLimit = 3;
const std::string_view kNames[] = {"A", "B"};
const std::string kBuilt = std::string(40, 47);
int Count(int n) { static const std::string kLocal(50, 65); return n + kLimit + int(kLocal.size() + kNames[1].size() + kBuilt.size()); }'
bash "$check" libkd_clean.a || { echo "constants were taken for state" >&2; exit 1; }

lib kd_platform m 'int Machine = 0; int Tick() { return ++Machine; }'
bash "$check" libkd_platform.a || { echo "the platform's state was refused" >&2; exit 1; }

for case in 'int Counter = 0; int Next() { return ++Counter; }' \
  'namespace { int hidden = 4; } int Next() { return ++hidden; }' \
  'int Next() { static int calls = 0; return ++calls; }' \
  '#include <string>
std::string Last; void Keep(const std::string& s) { Last = s; }'; do
  lib kd_state s "$case"
  if bash "$check" libkd_state.a 2>/dev/null; then echo "state passed: $case" >&2; exit 1; fi
done
named=$(bash "$check" libkd_clean.a libkd_state.a 2>&1 || true)
[[ $named == *"kd_state/s.cpp.o: Last"* ]] || { echo "the state was not named: $named" >&2; exit 1; }
echo ok
