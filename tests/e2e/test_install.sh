#!/usr/bin/env bash
# cmake --install puts the program, its manual page, the README, the
# copyright file, the demo and the systemd units where --prefix and DESTDIR
# say; the service names the installed program; the installed program runs
# on a copy of the installed demo.
set -u
# shellcheck source=tests/e2e/tree_lib.sh
. "$(dirname "$0")/tree_lib.sh"
build=$(build_dir)

installed() { # root prefix: the files every installation has
  local root=$1 prefix=$2 f
  for f in bin/keldrin share/man/man1/keldrin.1.gz share/doc/keldrin/README.md.gz \
    share/doc/keldrin/copyright share/doc/keldrin/changelog.gz \
    share/doc/keldrin/demo/KELDRIN.CFG share/doc/keldrin/demo/POINT/XPOINT.CFG \
    share/doc/keldrin/demo/FILES/INBOUND/KDRDEMO.ZIP share/doc/keldrin/contrib/keldrin-auto.timer \
    share/doc/keldrin/contrib/keldrin-auto.service; do
    [ -e "$root/$f" ] || fail "not installed: $root/$f"
  done
  [ -x "$root/bin/keldrin" ] || fail "$root/bin/keldrin is not executable"
  # The demo's empty directories come along with their placeholders.
  for d in AUTOEXEC OUTBOUND TMP; do
    [ -s "$root/share/doc/keldrin/demo/POINT/$d/.keep" ] || fail "no $d with its placeholder in the demo"
  done
  [ -z "$(find "$root" -name .gitattributes -o -name '*.in')" ] || fail "source files installed"
  cmp -s "$src/demo/KELDRIN.CFG" "$root/share/doc/keldrin/demo/KELDRIN.CFG" ||
    fail "demo KELDRIN.CFG changed on the way"
  zcat "$root/share/man/man1/keldrin.1.gz" | cmp -s - "$src/doc/keldrin.1" || fail "manual page changed"
  zcat "$root/share/doc/keldrin/README.md.gz" | cmp -s - "$src/README.md" || fail "README changed"
  # The service runs the program from where this installation put it.
  grep -qx "ExecStart=$prefix/bin/keldrin -AUTO" "$root/share/doc/keldrin/contrib/keldrin-auto.service" ||
    fail "service of $prefix: $(grep ExecStart "$root/share/doc/keldrin/contrib/keldrin-auto.service")"
}

# DESTDIR in front of the prefix, nothing outside it.
DESTDIR="$dir/stage" cmake --install "$build" --prefix /opt/keldrin >"$dir/log" 2>&1 ||
  fail "install with DESTDIR: $(cat "$dir/log")"
installed "$dir/stage/opt/keldrin" /opt/keldrin
[ "$(ls "$dir/stage")" = opt ] || fail "DESTDIR install wrote beside the prefix: $(ls "$dir/stage")"

# A plain prefix, then the installed program on a copy of the installed demo.
prefix="$dir/prefix"
cmake --install "$build" --prefix "$prefix" >"$dir/log" 2>&1 || fail "install: $(cat "$dir/log")"
installed "$prefix" "$prefix"
[ "$("$prefix/bin/keldrin" --version)" = "keldrin 1.0" ] || fail "installed --version"
man -l "$prefix/share/man/man1/keldrin.1.gz" >/dev/null 2>&1 </dev/null || fail "man -l of the installed page"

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
