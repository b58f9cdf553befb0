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
# Everything about every file and directory that a change would touch; the
# write probes leave a directory's time stamp moved, nothing else.
tree() {
  (cd "$point" && find . -printf '%p %y %m\n' | sort && find . ! -type d -printf '%p %s %T@\n' | sort &&
    find . -type f -exec md5sum {} + 2>/dev/null | sort)
}
check() { (cd "$point" && KELDRIN_DRIVES="C=$point" KELDRIN_HOME="C:\\" timeout 30 "$bin" "$@" </dev/null); }

# An old TIC file of box 1 that the next start would delete.
printf 'Area DEMOUTIL\r\n' >"$point/POINT/OUTBOUND/TK1ABCDE.TIC"
touch -d '2026-12-01 10:00' "$point/POINT/OUTBOUND/TK1ABCDE.TIC"
before=$(tree)
out=$(check --check) || fail "--check of the demo ended with $?: $out"
grep -qxF '  C:\POINT\OUTBOUND\TK1ABCDE.TIC: Box 1 Fido-Box@2:999/99, letzter Kontakt 18.12.26' <<<"$out" ||
  fail "old TIC file not listed: $out"
# The demo's XPOINT.LOG: Technik's call of the 19th never logged in.
grep -qxF '  2 Technik@2:2454/5: 13.12.26 (danach 1 Anruf ohne Kontakt)' <<<"$out" ||
  fail "a failed call taken for a contact: $out"
# Whether a packer can write FILE_ID.DIZ back, apart from whether it is there.
grep -qxF '    Alt-W: ADD-Zeile vorhanden, Programm zip gefunden' <<<"$out" || fail "no ADD line of ZIP: $out"
grep -qxF '    Alt-W: keine ADD-Zeile, FILE_ID.DIZ wird nicht ins Archiv geschrieben' <<<"$out" ||
  fail "no missing ADD line of LZH: $out"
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

# Directories the next run cannot write, and files it cannot read, checked
# by an ordinary user: as root, by nobody in a child (root writes and reads
# everything whatever the mode bits say).
e2e_scratch "$E2E_SRC/demo"
point=$SCRATCH
chmod 555 "$point/POINT/OUTBOUND" "$point/POINT/TMP"
chmod 000 "$point/POINT/HH2.BFG" "$point/POINT/XPOINT.LOG"
if [ "$(id -u)" = 0 ]; then
  # The binary and the tree where nobody reaches them; AUTOEXEC stays root's.
  chmod 755 "$E2E_DIR"
  cp "$bin" "$E2E_DIR/keldrin-check"
  chmod 755 "$E2E_DIR/keldrin-check"
  chown -R nobody "$point"
  chown root "$point/POINT/AUTOEXEC"
  as_user() { setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "$@"; }
  user_bin=$E2E_DIR/keldrin-check
else
  chmod 555 "$point/POINT/AUTOEXEC"
  as_user() { "$@"; }
  user_bin=$bin
fi
before=$(tree)
out=$(cd "$point" && KELDRIN_DRIVES="C=$point" KELDRIN_HOME="C:\\" as_user timeout 30 "$user_bin" --check </dev/null)
rc=$?
after=$(tree)
# Removable again by the clean-up at exit, also without root.
chmod -R u+rwX "$point"
[ "$rc" = 1 ] || fail "exit code $rc for unwritable directories: $out"
for want in \
  'FEHLER: OUTBOUND-Verzeichnis C:\POINT\OUTBOUND\ ist nicht beschreibbar, Zugriff verweigert (Fehler 5): TIC-Dateien und Kopien können nicht geschrieben werden' \
  'FEHLER: AUTOEXEC-Verzeichnis C:\POINT\AUTOEXEC\ ist nicht beschreibbar, Zugriff verweigert (Fehler 5): Aufträge für Crosspoint können nicht geschrieben werden' \
  'FEHLER: TempDir C:\POINT\TMP\ ist nicht beschreibbar, Zugriff verweigert (Fehler 5): FILE_ID.DIZ kann nicht entpackt werden' \
  'FEHLER: C:\POINT\HH2.bfg ist nicht lesbar: Zugriff verweigert (Fehler 5)' \
  'FEHLER: C:\POINT\XPOINT.LOG ist nicht lesbar: Zugriff verweigert (Fehler 5)' \
  '  LogDir = C:\POINT\ (vorhanden, beschreibbar)' \
  'Programmverzeichnis (KELDRIN_HOME): C:\ (vorhanden, beschreibbar)'; do
  grep -qxF -- "$want" <<<"$out" || fail "not in the report: $want
$out"
done
# The sections after the unreadable files are still there.
grep -q '^KELDRIN.CRU: C:\\KELDRIN.CRU, 3 Packer$' <<<"$out" || fail "report cut short: $out"
grep -q '^Beim nächsten Start gelöscht: unbekannt, XPOINT.LOG ist nicht lesbar$' <<<"$out" ||
  fail "clean-up not named: $out"
grep -q 'Probleme gefunden.$' <<<"$out" || fail "no summary: $out"
! grep -q '^Hinweis: ' <<<"$out" || fail "root note for an ordinary user: $out"
[ -z "$(find "$point" -name '*.$$$')" ] || fail "scratch file left: $(find "$point" -name '*.$$$')"
[ "$after" = "$before" ] || fail "--check changed the tree: $(diff <(echo "$before") <(echo "$after"))"

# Root itself can write and read all of it, and is told once what that means.
if [ "$(id -u)" = 0 ]; then
  chmod 555 "$point/POINT/OUTBOUND"
  out=$(check --check) || fail "root's check ended with $?: $out"
  [ "$(grep -c '^Hinweis: Prüfung als root' <<<"$out")" = 1 ] || fail "root note not once: $out"
  grep -qxF '  OUTBOUND = C:\POINT\OUTBOUND\ (vorhanden, beschreibbar)' <<<"$out" ||
    fail "root cannot write OUTBOUND: $out"
fi
echo ok
