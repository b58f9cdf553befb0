#!/usr/bin/env bash
# keldrin --check from a shell: exit code 0 on the demo, 1 with a problem
# line when something is wrong, and the tree stays exactly as it was.
set -u
export LC_ALL=C.UTF-8
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
bin=$E2E_BIN
fail() { e2e_fail "$@"; }

# In a terminal the report is plain lines: no full screen, the terminal as it was.
e2e_scratch "$E2E_SRC/demo"
e2e_start -s 80x25 -- --check
e2e_wait_exit 10 || fail "--check did not end in the terminal"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC in the terminal"
e2e_restored || fail "terminal not restored"
e2e_capture | grep -qx 'Keine Probleme gefunden.' || fail "report not on the terminal"

point=$SCRATCH
# Everything about every file and directory that a change would touch.
tree() { (cd "$point" && find . -printf '%p %y %s %T@ %m\n' | sort && find . -type f -exec md5sum {} + | sort); }
check() { (cd "$point" && KELDRIN_DRIVES="C=$point" KELDRIN_HOME="C:\\" timeout 30 "$bin" "$@" </dev/null); }

# An old TIC file of box 1 that the next start would delete.
printf 'Area DEMOUTIL\r\n' >"$point/POINT/OUTBOUND/TK1ABCDE.TIC"
touch -d '2026-12-01 10:00' "$point/POINT/OUTBOUND/TK1ABCDE.TIC"
before=$(tree)
out=$(check --check) || fail "--check of the demo ended with $?: $out"
grep -qxF '  C:\POINT\OUTBOUND\TK1ABCDE.TIC: Box 1 Fido-Box@2:999/99, letzter Kontakt 18.12.26' <<<"$out" ||
  fail "old TIC file not listed: $out"
grep -qx 'Keine Probleme gefunden.' <<<"$out" || fail "no summary: $out"
grep -q 'ohne Ankündigungen' <<<"$out" || fail "report not in UTF-8"
[ "$(tree)" = "$before" ] || fail "--check changed the tree: $(diff <(echo "$before") <(tree))"

# A missing box file and an OUTBOUND that is gone: exit code 1, nothing made.
rm "$point/POINT/HH2.BFG"
rmdir "$point/POINT/OUTBOUND" 2>/dev/null || { rm -r "$point/POINT/OUTBOUND"; }
before=$(tree)
out=$(check --check)
rc=$?
[ "$rc" = 1 ] || fail "exit code $rc with problems"
grep -qx 'FEHLER: OUTBOUND-Verzeichnis C:\\POINT\\OUTBOUND\\ fehlt: keldrin bricht beim Start ab' <<<"$out" ||
  fail "no OUTBOUND problem: $out"
grep -q '^FEHLER: Box 4 Programme SAUG TAUSCH@HH2: Boxdatei HH2.bfg fehlt' <<<"$out" ||
  fail "no box file problem: $out"
grep -qx '2 Probleme gefunden.' <<<"$out" || fail "wrong summary: $out"
[ "$(tree)" = "$before" ] || fail "--check changed the broken tree"
[ ! -e "$point/KELDRIN.LST" ] || fail "KELDRIN.LST written"
echo ok
