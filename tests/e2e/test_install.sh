#!/usr/bin/env bash
# cmake --install puts the program, its manual page, the README and the demo
# where --prefix and DESTDIR say; the installed program runs on a copy of the
# installed demo.
set -u
# shellcheck source=tests/e2e/tree_lib.sh
. "$(dirname "$0")/tree_lib.sh"
build=$(build_dir)

installed() { # root: the files every installation has
  local root=$1 f
  for f in bin/keldrin share/man/man1/keldrin.1 share/doc/keldrin/README.md \
    share/doc/keldrin/demo/KELDRIN.CFG share/doc/keldrin/demo/POINT/XPOINT.CFG \
    share/doc/keldrin/demo/FILES/INBOUND/KDRDEMO.ZIP share/doc/keldrin/contrib/keldrin-auto.timer; do
    [ -e "$root/$f" ] || fail "not installed: $root/$f"
  done
  [ -x "$root/bin/keldrin" ] || fail "$root/bin/keldrin is not executable"
  # The demo's empty directories come along, the git placeholders do not.
  [ -d "$root/share/doc/keldrin/demo/POINT/OUTBOUND" ] || fail "no OUTBOUND in the demo"
  [ -z "$(find "$root" -name .keep -o -name .gitattributes)" ] || fail "git files installed"
  cmp -s "$src/demo/KELDRIN.CFG" "$root/share/doc/keldrin/demo/KELDRIN.CFG" ||
    fail "demo KELDRIN.CFG changed on the way"
}

# DESTDIR in front of the prefix, nothing outside it.
DESTDIR="$dir/stage" cmake --install "$build" --prefix /opt/keldrin >"$dir/log" 2>&1 ||
  fail "install with DESTDIR: $(cat "$dir/log")"
installed "$dir/stage/opt/keldrin"
[ "$(ls "$dir/stage")" = opt ] || fail "DESTDIR install wrote beside the prefix: $(ls "$dir/stage")"

# A plain prefix, then the installed program on a copy of the installed demo.
prefix="$dir/prefix"
cmake --install "$build" --prefix "$prefix" >"$dir/log" 2>&1 || fail "install: $(cat "$dir/log")"
installed "$prefix"
[ "$("$prefix/bin/keldrin" --version)" = "keldrin 1.0" ] || fail "installed --version"
man -l "$prefix/share/man/man1/keldrin.1" >/dev/null 2>&1 </dev/null || fail "man -l of the installed page"

point="$dir/point"
cp -r "$prefix/share/doc/keldrin/demo" "$point"
aut_record "Fido-Box@2:999/99" 7 "DEMOUTIL" K 'C:\FILES\INBOUND\KDRDEMO.ZIP' UT1 0 254 >"$point/KELDRIN.AUT"
run() { (cd "$point" && KELDRIN_DRIVES="C=$point" KELDRIN_HOME="C:\\" timeout 30 "$prefix/bin/keldrin" "$@" </dev/null); }
out=$(run --check) || fail "--check of the installed demo ended with $?: $out"
out=$(run -AUTO) || fail "-AUTO of the installed program ended with $?"
[ "$out" = $'KDRDEMO.ZIP wird nach 2:999/99 gehatcht...\nFertig...' ] || fail "-AUTO printed: $out"
[ -f "$point/POINT/OUTBOUND/TKUT1.TIC" ] || fail "no TIC file from the installed program"
[ -f "$point/POINT/AUTOEXEC/maUT1.MSG" ] || fail "no order from the installed program"
echo ok
