#!/usr/bin/env bash
# Several marked files in one pass of the real program: the description of the
# archive imported from its FILE_ID.DIZ through the real unzip, Escape at the
# confirmation of the second file, and a pass left with Escape in the selector.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_need unzip

confirmation() {
  e2e_wait_for "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen" 5 || e2e_fail "no confirmation for $1"
}

e2e_scratch "$E2E_SRC/demo"
outbound="$SCRATCH/POINT/OUTBOUND"
autoexec="$SCRATCH/POINT/AUTOEXEC"
day0=$(date +%d.%m.%Y)
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector"
e2e_type K
e2e_type '   '
bytes=$(($(cat "$SCRATCH"/FILES/INBOUND/{KDRDEMO.ZIP,LIESMICH.TXT,LOGO.GIF} | wc -c)))
e2e_wait_for "$bytes Bytes markiert in 3 Dateien" 5 || e2e_fail "KDRDEMO.ZIP, LIESMICH.TXT and LOGO.GIF not marked"
e2e_keys Enter

# First file: the archive, its description taken from FILE_ID.DIZ.
e2e_wait_for "Bitte Beschreibung fuer KDRDEMO.ZIP eingeben:" 5 || e2e_fail "no editor for the archive"
e2e_wait_for "- FILE_ID.DIZ -" 10 || e2e_fail "the probe sees no FILE_ID.DIZ"
e2e_keys M-i
e2e_wait_for "Zeile 1: keldrin-Demo 1.0 Ein kleines Beispielarchiv fuer d" 10 || e2e_fail "Alt-I imported nothing"
e2e_keys Enter
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list for the archive"
e2e_keys Enter
confirmation KDRDEMO.ZIP
e2e_keys Enter
e2e_wait_for "-= KDRDEMO.ZIP wurde gehatcht ! =-" 5 || e2e_fail "archive not hatched"

# Second file: Escape at the confirmation skips it only.
e2e_wait_for "Bitte Beschreibung fuer LIESMICH.TXT eingeben:" 5 || e2e_fail "second file not offered"
e2e_type "Zwei"
e2e_keys Enter
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list for the second file"
e2e_keys Enter
confirmation LIESMICH.TXT
e2e_keys Escape

# Third file.
e2e_wait_for "Bitte Beschreibung fuer LOGO.GIF eingeben:" 5 || e2e_fail "third file not offered"
e2e_type "Drei"
e2e_keys Enter
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list for the third file"
e2e_keys Enter
confirmation LOGO.GIF
e2e_keys Enter
e2e_wait_for "-= LOGO.GIF wurde gehatcht ! =-" 5 || e2e_fail "third file not hatched"
e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "no closing prompt"
day1=$(date +%d.%m.%Y)

diz="keldrin-Demo 1.0 Ein kleines Beispielarchiv fuer die Demo-Installation von keldrin. Die Beschreibung kommt aus FILE_ID.DIZ."
for name in KDRDEMO.ZIP LOGO.GIF; do
  [ -e "$outbound/$name" ] || e2e_fail "no copy of $name"
done
[ ! -e "$outbound/LIESMICH.TXT" ] || e2e_fail "the skipped file was copied"
[ "$(find "$outbound" -name 'TK1*.TIC' | wc -l)" = 2 ] || e2e_fail "not two TIC files: $(ls "$outbound")"
archive_tic=$(grep -l "^File KDRDEMO.ZIP" "$outbound"/TK1*.TIC) || e2e_fail "no TIC file for the archive"
grep -q "^File LIESMICH.TXT" "$outbound"/TK1*.TIC && e2e_fail "TIC file for the skipped file"
grep -qxF "Desc $diz"$'\r' "$archive_tic" || e2e_fail "FILE_ID.DIZ not in the Desc line"
[ "$(find "$autoexec" -name 'ma*.MSG' | wc -l)" = 2 ] || e2e_fail "not two file orders"
[ "$(find "$autoexec" -name 'mb*.msg' | wc -l)" = 2 ] || e2e_fail "not two TIC orders"
grep -q LIESMICH "$autoexec"/* && e2e_fail "order for the skipped file"
# The log cuts the description into pieces of 40 characters.
indent=$(printf '%32s' '')
printf '%s\r\n' "DATE 2:999/99 KDRDEMO.ZIP  ${diz:0:40}" "$indent${diz:40:40}" "$indent${diz:80:40}" \
  "$indent${diz:120}" "DATE 2:999/99 LOGO.GIF     Drei" >"$E2E_DIR/want"
sed -E "s/^($day0|$day1) /DATE /" "$SCRATCH/POINT/KELDRIN.LOG" >"$E2E_DIR/got"
cmp -s "$E2E_DIR/want" "$E2E_DIR/got" || {
  diff <(cat -A "$E2E_DIR/want") <(cat -A "$E2E_DIR/got") >&2
  e2e_fail "unexpected log"
}
[ -z "$(ls "$SCRATCH/POINT/TMP")" ] || e2e_fail "scratch files left: $(ls "$SCRATCH/POINT/TMP")"

# A pass left in the selector: nothing more is hatched.
e2e_type x
e2e_wait_for "Bitte Box auswählen:" 5 || e2e_fail "x at the closing prompt did not go on"
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector in the second pass"
e2e_type L
e2e_type ' '
e2e_wait_for "Bytes markiert in 1 Dateien" 5 || e2e_fail "nothing marked"
e2e_keys Escape
e2e_wait_for "- Abgebrochen -" 5 || e2e_fail "pass not shown as cancelled"
e2e_capture | grep -qF "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende" || e2e_fail "no closing prompt"
[ "$(find "$outbound" -type f ! -name '.*' | wc -l)" = 4 ] || e2e_fail "files hatched after Escape"
[ "$(find "$autoexec" -type f ! -name '.*' | wc -l)" = 4 ] || e2e_fail "orders written after Escape"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"
e2e_restored || e2e_fail "terminal not restored"
echo "PASS"
