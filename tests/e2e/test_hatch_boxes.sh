#!/usr/bin/env bash
# Hatching to the other kinds of box of the demo installation: the Maus box
# (Maus TIC, ZConnect message, kdr.lst), the "M" box Technik, whose box file
# switches announcements off (TIC and log, no orders), and the same box with
# "-MSG", which gets its orders again.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
. "$(dirname "$0")/hatch_lib.sh"
confirm_and_hatch() { # file name
  e2e_wait_for "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen" 5 || e2e_fail "no confirmation"
  e2e_keys Enter
  e2e_wait_for "-= $1 wurde gehatcht ! =-" 5 || e2e_fail "$1 not hatched"
  e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "no closing prompt"
  day1=$(date +%d.%m.%Y)
}

day0=$(date +%d.%m.%Y)
day1=$day0
e2e_scratch "$E2E_SRC/demo"
inbound="$SCRATCH/FILES/INBOUND"
outbound="$SCRATCH/POINT/OUTBOUND"
autoexec="$SCRATCH/POINT/AUTOEXEC"
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"

# The Maus box: five-line editor of width 60, the four criteria, then a
# group program part.
e2e_keys Down Down Down Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector"
e2e_type L
e2e_keys Enter
e2e_wait_for "Bitte Beschreibung fuer LIESMICH.TXT eingeben:" 5 || e2e_fail "no description editor"
e2e_type "Hinweise zur Demo"
e2e_keys C-j
# Each list shows the last value of its criterion first.
for first in "MS-DOS" "Utility" "Binär" "Public Domain"; do
  e2e_wait_for "  $first " 5 || e2e_fail "no criterion list beginning with $first"
  [ "$first" = Utility ] && e2e_keys Down
  e2e_keys Enter
done
e2e_wait_for "Maus-Hatch:" 5 || e2e_fail "no choice of the Maus hatch kind"
e2e_keys Down Enter
e2e_wait_for "Bitte den Gruppenprogrammteil wählen:" 5 || e2e_fail "no group list"
e2e_keys Down Down Enter
e2e_wait_for "ENTER zum Absenden" 5 || e2e_fail "no confirmation"
screen=$(e2e_capture)
for shown in "BetSys:  0 MS-DOS" "PrgTyp:  1 Spiel" "Source:  0 Binär" "Cright:  0 Public Domain" \
  "Empfänger:" "Grafik"; do
  grep -qF -- "$shown" <<<"$screen" || e2e_fail "not shown at the confirmation: $shown"
done
confirm_and_hatch LIESMICH.TXT

only_file "$outbound" "TK4*.TIC"
maustic=$(basename "$FOUND")
number=${maustic#TK}
number=${number%.TIC}
expect_lines "$FOUND" "Area ROVOVUZU HH2" "Origin Max Muster @ HH2" "From keldrin 1.0" \
  "File LIESMICH.TXT" "Desc" "$(printf '%-60s' 'Hinweise zur Demo')" "Enddesc" "Gruppe Grafik" \
  "Pkrits 0 1 0 0"
body="LIESMICH.TXT   Hinweise zur Demo"
expect_lines "$autoexec/ma$number.ZER" "EMP: Max Muster/HH2" "ABS: keldrin" "BET: LIESMICH.TXT" \
  "ROT: HH2" "MID: P$number.ID@HH2" "EDA: STAMPW+0" "LEN: $((${#body} + 2))" "" "$body"
expect_lines "$SCRATCH/POINT/kdr.lst" 'C:\POINT\OUTBOUND\LIESMICH.TXT' "C:\\POINT\\OUTBOUND\\$maustic"
[ -z "$(find "$autoexec" -iname '*.msg')" ] || e2e_fail "message orders for a Maus box"
cmp -s "$inbound/LIESMICH.TXT" "$outbound/LIESMICH.TXT" || e2e_fail "no copy in OUTBOUND"
expect_lines "$SCRATCH/POINT/KELDRIN.LOG" "DATE HH2 LIESMICH.TXT Hinweise zur Demo"

# Technik, kind M, own address, announcements off in its box file.
e2e_keys Enter
e2e_wait_for "Bitte Box auswählen:" 5 || e2e_fail "Enter at the closing prompt did not go on"
e2e_keys Down Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector for Technik"
e2e_type L
e2e_keys Down Enter
e2e_wait_for "Bitte Beschreibung fuer LOGO.GIF eingeben:" 5 || e2e_fail "no editor for Technik"
e2e_wait_for "Zeile 5:" 2 || e2e_fail "not the five-line editor"
e2e_type "Zeile eins"
e2e_keys Enter
e2e_type "Zeile zwei"
e2e_keys C-j
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list for Technik"
e2e_keys Down Enter
confirm_and_hatch LOGO.GIF

only_file "$outbound" "TK2*.TIC"
tic2=$FOUND
expect_lines "$tic2" "Area FUNK" "Origin 2:2454/5.12" "From 2:2454/5.12" "File LOGO.GIF" \
  "Desc Zeile eins Zeile zwei" "CRC $(crc32 "$inbound/LOGO.GIF")" "Created by keldrin 1.0" \
  "Path 2:2454/5.12 @STAMP keldrin 1.0" "Seenby 2:2454/5.12" "Pw TECHNIK"
[ "$(ls "$autoexec")" = "ma$number.ZER" ] || e2e_fail "orders despite NoHatchMsgs: $(ls "$autoexec")"
expect_lines "$SCRATCH/POINT/KELDRIN.LOG" "DATE HH2 LIESMICH.TXT Hinweise zur Demo" \
  "DATE 2:2454/5 LOGO.GIF     Zeile eins Zeile zwei"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"
e2e_restored || e2e_fail "terminal not restored"

# With -MSG the same box gets both orders.
rm -f "$outbound"/* "$autoexec"/*
e2e_start -s 80x25 -- -msg
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list with -MSG"
e2e_keys Down Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector with -MSG"
e2e_type L
e2e_keys Down Enter
e2e_wait_for "Bitte Beschreibung fuer LOGO.GIF eingeben:" 5 || e2e_fail "no editor with -MSG"
e2e_type "Logo"
e2e_keys C-j
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list with -MSG"
e2e_keys Enter
confirm_and_hatch LOGO.GIF
only_file "$outbound" "TK2*.TIC"
number=$(basename "$FOUND" .TIC)
number=${number#TK}
expect_lines "$autoexec/ma$number.MSG" "Empfaenger: Technik@2:2454/5" "Betreff:    LOGO.GIF" \
  'Datei:      C:\POINT\OUTBOUND\LOGO.GIF' "Server:     2:2454/5" \
  "Datei mit keldrin gehatcht und angeh$(printf '\204')ngt."
only_file "$autoexec" "mb*.msg"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end with -MSG"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC with -MSG"
e2e_restored || e2e_fail "terminal not restored with -MSG"
echo "PASS"
