#!/usr/bin/env bash
# Files with umlauts in their host names: a UTF-8 name is offered by the file
# selector and hatched under its CP437 name (TIC, orders, log, the copy in
# OUTBOUND under the UTF-8 name, and the next start's clean-up finds it); -AUTO
# sends a UTF-8 name and a raw CP437 one the same way; KELDRIN_HOME may name
# such a directory.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
. "$(dirname "$0")/hatch_lib.sh"

day0=$(date +%d.%m.%Y)
day1=$day0
e2e_scratch "$E2E_SRC/demo"
inbound="$SCRATCH/FILES/INBOUND"
outbound="$SCRATCH/POINT/OUTBOUND"
autoexec="$SCRATCH/POINT/AUTOEXEC"
echo "Viele Grüße" >"$inbound/grüße.txt"
printf 'raw' >"$inbound/$(printf '\216')PFEL.ZIP" # ÄPFEL.ZIP in CP437 bytes
cp437() { printf '%s' "$1" | iconv -f UTF-8 -t CP437; }

e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector"
e2e_capture | grep -qF "GRÜßE.TXT" || e2e_fail "UTF-8 name not offered: $(e2e_capture)"
e2e_capture | grep -qF "ÄPFEL.ZIP" || e2e_fail "raw CP437 name not offered: $(e2e_capture)"
e2e_type G
e2e_keys Enter
e2e_wait_for "Bitte Beschreibung fuer GRÜßE.TXT eingeben:" 5 || e2e_fail "no description editor"
e2e_type "Gruss"
e2e_keys Enter
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list"
e2e_keys Enter
e2e_wait_for "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen" 5 || e2e_fail "no confirmation"
e2e_keys Enter
e2e_wait_for "-= GRÜßE.TXT wurde gehatcht ! =-" 5 || e2e_fail "no result line"
e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "no closing prompt"
day1=$(date +%d.%m.%Y)
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end after Escape"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"

name=$(cp437 "GRÜßE.TXT")
only_file "$outbound" "TK1*.TIC"
tic=$FOUND
expect_lines "$tic" "Area DEMOUTIL" "Origin 2:999/99.7" "From 2:999/99.7" "File $name" \
  "Desc Gruss" "CRC $(crc32 "$inbound/grüße.txt")" "Created by keldrin 1.0" \
  "Path 2:999/99.7 @STAMP keldrin 1.0" "Seenby 2:999/99.7" "Seenby 2:999/99" "Pw FIDO99"
# The copy gets the UTF-8 host name, never a second spelling.
cmp -s "$inbound/grüße.txt" "$outbound/GRÜßE.TXT" || e2e_fail "no copy: $(ls "$outbound")"
[ "$(find "$outbound" -type f ! -name '*.TIC' ! -name .keep | wc -l)" = 1 ] || e2e_fail "copies: $(ls "$outbound")"
grep -qaF "Datei:      C:\\POINT\\OUTBOUND\\$name" "$autoexec"/ma*.MSG || e2e_fail "order without the CP437 path"
grep -qaF "Betreff:    $name" "$autoexec"/ma*.MSG || e2e_fail "order without the CP437 name"
expect_lines "$SCRATCH/POINT/KELDRIN.LOG" "DATE 2:999/99 $name    Gruss"

# The box has fetched it: the next start deletes the TIC file and the copy by the CP437 name.
printf 'S %s 08:15 %-16s%10d%10d %7s %s\r\n' "$(date -d tomorrow +%d.%m.%y)" 2:999/99 2048 4096 \
  0,24 00:01:10 >>"$SCRATCH/POINT/XPOINT.LOG"
touch -d '2 days ago' "$outbound"/*
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list on the second start"
[ ! -e "$tic" ] || e2e_fail "fetched TIC file kept"
[ ! -e "$outbound/GRÜßE.TXT" ] || e2e_fail "fetched copy kept"
[ -e "$inbound/grüße.txt" ] || e2e_fail "the original deleted"
e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "no closing prompt on the second start"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end of the second start"

# -AUTO without a terminal: both names are sent under their CP437 names.
. "$(dirname "$0")/aut_lib.sh"
in='C:\FILES\INBOUND'
{
  aut_record "Fido-Box@2:999/99" 7 DEMOUTIL K "$in\\$name" UT1 0 254
  aut_record "Fido-Box@2:999/99" 7 DEMOUTIL K "$in\\$(cp437 "ÄPFEL.ZIP")" UT2 0 254
} >"$SCRATCH/KELDRIN.AUT"
(cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' \
  timeout 20 "$E2E_BIN" -AUTO </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
rc=$?
[ "$rc" = 0 ] || e2e_fail "-AUTO ended with $rc: $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
grep -qF "GRÜßE.TXT wird nach 2:999/99 gehatcht..." "$E2E_DIR/out" || e2e_fail "log line: $(cat "$E2E_DIR/out")"
grep -qF "ÄPFEL.ZIP wird nach 2:999/99 gehatcht..." "$E2E_DIR/out" || e2e_fail "log line: $(cat "$E2E_DIR/out")"
grep -qaxF "File $name"$'\r' "$outbound/TKUT1.TIC" || e2e_fail "TKUT1.TIC: $(cat -A "$outbound/TKUT1.TIC")"
grep -qaxF "File $(cp437 "ÄPFEL.ZIP")"$'\r' "$outbound/TKUT2.TIC" ||
  e2e_fail "TKUT2.TIC: $(cat -A "$outbound/TKUT2.TIC")"
grep -qaF "Datei:      $in\\$(cp437 "ÄPFEL.ZIP")" "$autoexec"/ma*.MSG || e2e_fail "no order for ÄPFEL.ZIP"
# KELDRIN_HOME typed in UTF-8 names a directory with an umlaut.
home="$E2E_DIR/home"
cp -r "$E2E_SRC/demo" "$home"
mkdir "$home/Über"
mv "$home"/KELDRIN.CFG "$home"/KELDRIN.CRU "$home"/KDRMAUS.* "$home"/MAUSKRIT.DAT "$home/Über/"
(cd "$home" && KELDRIN_DRIVES="C=$home" KELDRIN_HOME='C:\ÜBER' \
  timeout 20 "$E2E_BIN" --check </dev/null >"$E2E_DIR/out" 2>&1)
rc=$?
[ "$rc" = 0 ] || e2e_fail "--check with an umlaut home ended with $rc: $(cat "$E2E_DIR/out")"
grep -qF 'Programmverzeichnis (KELDRIN_HOME): C:\ÜBER\ (vorhanden, beschreibbar)' "$E2E_DIR/out" ||
  e2e_fail "home not found: $(cat "$E2E_DIR/out")"
echo "PASS"
