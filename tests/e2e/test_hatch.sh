#!/usr/bin/env bash
# Hatching in the real program on the demo installation: a FidoNet "K" box
# with COPY on, the closing prompt going on with "x" into a pass for the "L"
# box, and a second start that cleans up what the Crosspoint log shows fetched.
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
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"

# Fido-Box, kind K: LIESMICH.TXT with one description line, area DEMOUTIL.
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector"
e2e_type L
e2e_keys Enter
e2e_wait_for "Bitte Beschreibung fuer LIESMICH.TXT eingeben:" 5 || e2e_fail "no description editor"
e2e_type "Hinweise zur Demo"
e2e_keys Enter
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list"
e2e_keys Enter
e2e_wait_for "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen" 5 || e2e_fail "no confirmation"
e2e_capture | grep -qF "Area : DEMOUTIL:Utilities und kleine Werkzeuge" || e2e_fail "chosen area not shown"
e2e_keys Enter
e2e_wait_for "-= LIESMICH.TXT wurde gehatcht ! =-" 5 || e2e_fail "no result line"
e2e_wait_for "Noch ein paar Files hatchen: ENTER oder ESCAPE fuer Ende" 5 || e2e_fail "no closing prompt"
day1=$(date +%d.%m.%Y)

only_file "$outbound" "TK1*.TIC"
tic1=$FOUND
name1=$(basename "$tic1")
number1=${name1:2:6}
number1=${number1%.TIC}
[[ $name1 =~ ^TK1[0-9]{1,5}\.TIC$ ]] || e2e_fail "TIC name $name1"
expect_lines "$tic1" "Area DEMOUTIL" "Origin 2:999/99.7" "From 2:999/99.7" "File LIESMICH.TXT" \
  "Desc Hinweise zur Demo" "CRC $(crc32 "$inbound/LIESMICH.TXT")" "Created by keldrin 1.0" \
  "Path 2:999/99.7 @STAMP keldrin 1.0" "Seenby 2:999/99.7" "Seenby 2:999/99" "Pw FIDO99"
cmp -s "$inbound/LIESMICH.TXT" "$outbound/LIESMICH.TXT" || e2e_fail "no copy in OUTBOUND"
attach="Datei mit keldrin gehatcht und angeh$(printf '\204')ngt."
expect_lines "$autoexec/ma$number1.MSG" "Empfaenger: Fido-Box@2:999/99" "Betreff:    LIESMICH.TXT" \
  'Datei:      C:\POINT\OUTBOUND\LIESMICH.TXT' "Server:     2:999/99" "$attach"
only_file "$autoexec" "mb*.msg"
[[ $(basename "$FOUND") =~ ^mb[0-9]{1,6}\.msg$ ]] || e2e_fail "second order named $(basename "$FOUND")"
expect_lines "$FOUND" "Empfaenger: Fido-Box@2:999/99" "Betreff:    $name1" \
  "Datei:      C:\\POINT\\OUTBOUND\\$name1" "Server:     2:999/99" "$attach"
expect_lines "$SCRATCH/POINT/KELDRIN.LOG" "DATE 2:999/99 LIESMICH.TXT Hinweise zur Demo"

# Any key but Escape goes on: "x" brings the box list back.
e2e_type x
e2e_wait_for "Bitte Box auswählen:" 5 || e2e_fail "x at the closing prompt did not go on"

# Bilder, kind L30: LOGO.GIF with three long lines (the third left blank)
# and a short description typed after them.
e2e_keys Down Down Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector in the second pass"
e2e_type L
e2e_keys Down Enter
e2e_wait_for "Bitte Beschreibungen eingeben:" 5 || e2e_fail "no long description editor"
e2e_type "Demo Hinweise"
e2e_keys Enter
e2e_type "Zeile zwei"
e2e_keys Enter Enter
e2e_type "Ende"
e2e_keys C-PPage Up
e2e_type "Kurz"
e2e_wait_for "ShortDesc: Kurz" 5 || e2e_fail "short description not typed"
e2e_keys C-j
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list for Bilder"
e2e_keys Enter
e2e_wait_for "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen" 5 || e2e_fail "no confirmation"
e2e_keys Enter
e2e_wait_for "-= LOGO.GIF wurde gehatcht ! =-" 5 || e2e_fail "LOGO.GIF not hatched"
e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "no closing prompt"
day1=$(date +%d.%m.%Y)

only_file "$outbound" "TK3*.TIC"
tic3=$FOUND
expect_lines "$tic3" "Area BILDER" "Origin 2:240/1234.3" "From 2:240/1234.3" "File LOGO.GIF" \
  "Desc Kurz" "LDesc Demo$(ff 1)Hinweise$(ff 17)" "LDesc Zeile$(ff 1)zwei$(ff 20)" \
  "LDesc Ende$(ff 26)" "CRC $(crc32 "$inbound/LOGO.GIF")" "Created by keldrin 1.0" \
  "Path 2:240/1234.3 @STAMP keldrin 1.0" "Seenby 2:240/1234.3" "Seenby 2:240/1234" "Pw "
indent=$(printf '%35s' '')
expect_lines "$SCRATCH/POINT/KELDRIN.LOG" "DATE 2:999/99 LIESMICH.TXT Hinweise zur Demo" \
  "DATE 2:240/1234 LOGO.GIF     Demo Hinweise                 " \
  "${indent}Zeile zwei                    " "${indent}Ende                          "
[ "$(find "$autoexec" -name '*.MSG' | wc -l)" = 2 ] || e2e_fail "orders of Bilder missing"

e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end after Escape"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"
e2e_restored || e2e_fail "terminal not restored"

# The box has fetched the first hatch: Fido-Box's last contact is tomorrow,
# Bilder's was before its files were stamped.
# Bilder's call of tomorrow never logged in and fetched nothing.
printf '%s%s %s %-16s%10d%10d %7s %s\r\n' \
  'S ' "$(date -d '10 days ago' +%d.%m.%y)" 19:02 2:240/1234 2048 4096 0,24 00:01:10 \
  'S ' "$(date -d tomorrow +%d.%m.%y)" 08:15 2:999/99 12480 35210 0,48 00:01:52 \
  'S!' "$(date -d tomorrow +%d.%m.%y)" 08:20 2:240/1234 0 0 0,12 00:00:20 \
  >>"$SCRATCH/POINT/XPOINT.LOG"
touch -d '2 days ago' "$outbound"/*
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list on the second start"
[ ! -e "$tic1" ] || e2e_fail "fetched TIC file kept"
[ ! -e "$outbound/LIESMICH.TXT" ] || e2e_fail "fetched copy kept"
[ -e "$tic3" ] || e2e_fail "TIC file of Bilder deleted"
[ -e "$outbound/LOGO.GIF" ] || e2e_fail "copy for Bilder deleted"
[ -e "$inbound/LIESMICH.TXT" ] || e2e_fail "the original in INBOUND deleted"
[ "$(find "$autoexec" -type f -name 'm*' | wc -l)" = 4 ] || e2e_fail "orders touched by the clean-up"
e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "no closing prompt on the second start"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end of the second start"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC on the second start"
e2e_restored || e2e_fail "terminal not restored after the second start"
echo "PASS"
