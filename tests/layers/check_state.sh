#!/usr/bin/env bash
# Fails when a library above the platform keeps mutable state of its own: a
# variable at namespace scope or a function-local static that is not a
# constant. Such state belongs to the program's state object, passed down.
# Read from the objects' symbol tables: what lies in .data or .bss is
# writable; a constant there (one built at start-up) is named kSomething, as
# every constant of the project is.
# Arguments: the static libraries (libkd_*.a); libkd_platform.a is skipped.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 libkd_x.a..." >&2; exit 2; }
command -v objdump >/dev/null || { echo "objdump (binutils) is missing" >&2; exit 2; }
command -v c++filt >/dev/null || { echo "c++filt (binutils) is missing" >&2; exit 2; }

found=$(for lib in "$@"; do
  name=$(basename "$lib" .a)
  [ "$name" = libkd_platform ] && continue
  objdump -t "$lib" | awk -v lib="${name#lib}" '
    /file format/ { obj = $1; sub(/:$/, "", obj); next }
    # flags, section, size, name: an object (O) in a writable section.
    $0 ~ / O / && $(NF - 2) ~ /^\.(data|bss|tdata|tbss)(\.|$)/ && $(NF - 2) !~ /^\.data\.rel\.ro/ {
      print lib "/" obj ": " $NF
    }'
done | c++filt | grep -Ev ': (DW\.ref\.|__unnamed_[0-9]+$|_*(asan|ubsan|sancov|odr_asan|llvm)|\.L)' |
  grep -Ev ': (guard variable for )?(.*::)?k[A-Z][A-Za-z0-9_]*(\[abi:[a-z0-9]+\])?$')
if [ -n "$found" ]; then
  echo "mutable state above the platform (make it part of the state passed down):" >&2
  sed 's/^/  /' <<<"$found" >&2
  exit 1
fi
