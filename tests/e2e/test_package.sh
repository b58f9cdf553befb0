#!/usr/bin/env bash
# cpack -G DEB makes keldrin_<version>_<arch>.deb with its run-time
# dependencies from the linked libraries, the licence as its copyright file,
# a changelog and compressed documentation; unpacked into a scratch root, the
# program runs: --version and a headless -AUTO on the packaged demo. Last,
# lintian finds no error in it; without lintian the test says so and counts
# as skipped (exit code 77).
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
long=$(dpkg-deb -f "$deb" Description | awk 'length > 80')
[ -z "$long" ] || fail "description lines over 80 columns: $long"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$maintainer" = "$(sed -n 's/^KELDRIN_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")" ] ||
  fail "maintainer $maintainer is not the KELDRIN_MAINTAINER setting"
grep -q '@localhost>' <<<"$maintainer" && fail "maintainer at localhost: $maintainer"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in usr/share/man/man1/keldrin.1.gz usr/share/doc/keldrin/README.md.gz \
  usr/share/doc/keldrin/changelog.gz usr/share/doc/keldrin/copyright; do
  grep -qx "./$f" <<<"$listing" || fail "not in the package: $f"
done
# No directory without a file below it.
for d in $(grep '/$' <<<"$listing"); do
  [ "$(grep -c "^$d" <<<"$listing")" -gt 1 ] || fail "empty directory in the package: $d"
done

root="$dir/root"
dpkg -x "$deb" "$root"
doc="$root/usr/share/doc/keldrin"
# The copyright file in the machine-readable form, with the licence's text.
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright file not machine-readable: $(head -1 "$doc/copyright")"
grep -qx 'License: Expat' "$doc/copyright" || fail "no Expat licence in the copyright file"
grep -qx 'Copyright: the keldrin developers' "$doc/copyright" || fail "no copyright line"
diff <(sed -n '/^Permission/,$p' "$src/LICENSE") \
  <(sed -n '/^ Permission/,$p' "$doc/copyright" | sed 's/^ //; s/^\.$//') >/dev/null ||
  fail "the copyright file's licence text is not LICENSE's"
zcat "$doc/changelog.gz" | head -1 | grep -q "^keldrin ($("$bin" --version | sed 's/^keldrin //')) " ||
  fail "changelog not for this version: $(zcat "$doc/changelog.gz" | head -1)"
grep -qx "ExecStart=/usr/bin/keldrin -AUTO" "$doc/contrib/keldrin-auto.service" ||
  fail "the packaged unit does not name /usr/bin/keldrin: $(grep ExecStart "$doc/contrib/keldrin-auto.service")"
[ "$("$root/usr/bin/keldrin" --version)" = "keldrin $version" ] || fail "packaged --version"
point="$dir/point"
cp -r "$root/usr/share/doc/keldrin/demo" "$point"
aut_record "Fido-Box@2:999/99" 7 "DEMOUTIL" K 'C:\FILES\INBOUND\KDRDEMO.ZIP' UT1 0 254 >"$point/KELDRIN.AUT"
out=$(cd "$point" && KELDRIN_DRIVES="C=$point" KELDRIN_HOME="C:\\" timeout 30 "$root/usr/bin/keldrin" -AUTO </dev/null) ||
  fail "packaged -AUTO ended with $?"
[ "$out" = $'KDRDEMO.ZIP wird nach 2:999/99 gehatcht...\nFertig...' ] || fail "packaged -AUTO printed: $out"
[ -f "$point/POINT/OUTBOUND/TKUT1.TIC" ] || fail "no TIC file from the packaged program"

if ! command -v lintian >/dev/null; then
  echo "SKIP: lintian is not installed (Debian package lintian): the package was not checked by it"
  exit 77
fi
# Errors fail, and so do the warnings this package once had.
report=$(lintian --fail-on none "$deb" 2>&1) || fail "lintian did not run: $report"
bad=$(grep -E '^E: |^W: .*(extended-description-line-too-long|package-contains-empty-directory|zero-byte-file-in-doc-directory|uncompressed|manpage-not-compressed|bogus-mail-host)' <<<"$report")
[ -z "$bad" ] || fail "lintian: $bad"
echo ok
