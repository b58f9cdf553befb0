#!/usr/bin/env bash
# cpack -G DEB makes keldrin_<version>_<arch>.deb with its run-time
# dependencies from the linked libraries; unpacked into a scratch root, the
# program runs: --version and a headless -AUTO on the packaged demo.
set -u
# shellcheck source=tests/e2e/tree_lib.sh
. "$(dirname "$0")/tree_lib.sh"
build=$(build_dir)
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps missing (package dpkg-dev)"

(cd "$build" && cpack -G DEB -B "$dir/out" >"$dir/log" 2>&1) || fail "cpack: $(cat "$dir/log")"
version=$("$bin" --version | sed 's/^keldrin //')
deb="$dir/out/keldrin_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$dir/out")"

depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libncursesw6\|libtinfo6' <<<"$depends" || fail "no ncurses dependency: $depends"
grep -q 'libisal2' <<<"$depends" || fail "no ISA-L dependency: $depends"
grep -q 'libc6' <<<"$depends" || fail "no libc dependency: $depends"
[ "$(dpkg-deb -f "$deb" Package)" = keldrin ] || fail "package name"
! dpkg-deb -f "$deb" Description | grep -q ';' || fail "description lines joined by ';'"
dpkg-deb -c "$deb" | grep -q ' ./usr/share/man/man1/keldrin.1' || fail "no manual page in the package"

root="$dir/root"
dpkg -x "$deb" "$root"
[ "$("$root/usr/bin/keldrin" --version)" = "keldrin $version" ] || fail "packaged --version"
point="$dir/point"
cp -r "$root/usr/share/doc/keldrin/demo" "$point"
aut_record "Fido-Box@2:999/99" 7 "DEMOUTIL" K 'C:\FILES\INBOUND\KDRDEMO.ZIP' UT1 0 254 >"$point/KELDRIN.AUT"
out=$(cd "$point" && KELDRIN_DRIVES="C=$point" KELDRIN_HOME="C:\\" timeout 30 "$root/usr/bin/keldrin" -AUTO </dev/null) ||
  fail "packaged -AUTO ended with $?"
[ "$out" = $'KDRDEMO.ZIP wird nach 2:999/99 gehatcht...\nFertig...' ] || fail "packaged -AUTO printed: $out"
[ -f "$point/POINT/OUTBOUND/TKUT1.TIC" ] || fail "no TIC file from the packaged program"
echo ok
