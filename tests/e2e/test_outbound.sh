#!/usr/bin/env bash
# What lies unsent in the outbound directory survives: a copy that fails on a
# full disk (ulimit -f) keeps the earlier copy and ends through the error
# screen; what a killed run left under its temporary name goes at the next
# start; a second run of the installation waits for the first; two -AUTO runs
# started together both hatch everything and kdr.lst keeps every line.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_scratch "$E2E_SRC/demo"
inbound="$SCRATCH/FILES/INBOUND"
outbound="$SCRATCH/POINT/OUTBOUND"

# --- A copy past the file-size limit.
head -c 200000 /dev/urandom >"$inbound/BIG.ZIP"
printf 'die alte, noch nicht abgeholte Kopie' >"$outbound/BIG.ZIP"
real_bin=$E2E_BIN
E2E_BIN="$E2E_DIR/keldrin-limited"
printf '#!/bin/bash\nulimit -f 64\nexec %q "$@"\n' "$real_bin" >"$E2E_BIN"
chmod +x "$E2E_BIN"
e2e_start -s 80x25
E2E_BIN=$real_bin
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector"
e2e_type B
e2e_keys Enter
e2e_wait_for "Bitte Beschreibung fuer BIG.ZIP eingeben:" 5 || e2e_fail "no description editor"
e2e_type "Zu gross"
e2e_keys Enter
e2e_wait_for "Bitte Area auswählen:" 5 || e2e_fail "no area list"
e2e_keys Enter
e2e_wait_for "ENTER zum Absenden des Files oder ESCAPE fuer Abbrechen" 5 || e2e_fail "no confirmation"
e2e_keys Enter
e2e_wait_for "Press <any key> to Continue" 10 || e2e_fail "no error screen"
e2e_keys Enter
e2e_wait_exit 10 || e2e_fail "no end after the error screen"
[ "$E2E_RC" = 101 ] || e2e_fail "exit code $E2E_RC, not the write error 101"
e2e_restored || e2e_fail "terminal not restored after the failed copy"
e2e_capture | grep -qE "^Error Code +101$" || e2e_fail "error not readable after the end"
[ "$(cat "$outbound/BIG.ZIP")" = "die alte, noch nicht abgeholte Kopie" ] ||
  e2e_fail "the earlier copy was damaged"
[ "$(ls "$outbound")" = "BIG.ZIP" ] || e2e_fail "the failed copy left: $(ls "$outbound")"
! grep -q BIG.ZIP "$SCRATCH/POINT/KELDRIN.LOG" 2>/dev/null || e2e_fail "failed hatch logged"

# --- What a killed run left under its temporary name goes at the next start.
sh -c 'exit 0' &
dead=$!
wait "$dead"
leftover=$(printf '_%07u.$$$' "$dead")
earlier=$(printf 'KD%06X.$$$' "$dead") # as earlier versions named it
head -c 5000 /dev/urandom >"$outbound/$leftover"
printf 'halb' >"$SCRATCH/POINT/AUTOEXEC/$earlier"

# --- A second interactive run waits until the first has ended.
e2e_start -s 80x25
first_session=$E2E_SESSION first_run=$E2E_RUN
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "first run shows no box list"
[ ! -e "$outbound/$leftover" ] || e2e_fail "the leftover $leftover of a killed run stayed"
[ ! -e "$SCRATCH/POINT/AUTOEXEC/$earlier" ] || e2e_fail "the leftover order of a killed run stayed"
e2e_start -k -s 80x25
second_session=$E2E_SESSION second_run=$E2E_RUN
e2e_wait_for "Warte, bis es fertig ist (Strg-C bricht ab)..." 10 || e2e_fail "second run does not say why it waits"
sleep 1
! e2e_capture | grep -qF "Bitte Box auswählen:" || e2e_fail "second run did not wait"
E2E_SESSION=$first_session E2E_RUN=$first_run
e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "first run shows no closing prompt"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "first run does not end"
[ "$E2E_RC" = 0 ] || e2e_fail "first run ended with $E2E_RC"
E2E_SESSION=$second_session E2E_RUN=$second_run
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "second run did not go on after the first"
e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "second run shows no closing prompt"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "second run does not end"
[ "$E2E_RC" = 0 ] || e2e_fail "second run ended with $E2E_RC"
e2e_restored || e2e_fail "terminal not restored after the wait"

# --- Two automatic runs at once, as cron and a manual run overlap.
put_text() { printf "\\x$(printf %02x "${#1}")"; printf '%s' "$1"; head -c $(($2 - ${#1})) /dev/zero; }
put_byte() { printf "\\x$(printf %02x "$1")"; }
record() { # box, point, area, kind, path, tic name, directory, weekdays
  put_text "$1" 31; put_text "" 31; put_text "$2" 5; put_text "" 80; put_text "$3" 31
  head -c 4 /dev/zero; printf '%s' "$4"; put_text "$5" 255; put_text "$6" 12
  head -c 4 /dev/zero; put_byte "$7"; put_byte "$8"; put_byte 0; put_byte 0; put_byte 0
}
entries=10 pairs=6
: >"$SCRATCH/KELDRIN.AUT"
for ((k = 1; k <= entries; k++)); do
  record "Programme SAUG TAUSCH@HH2" 1 "MAUSKRIT.DAT" M 'C:\FILES\INBOUND\KDRDEMO.ZIP' "UT$k" 0 254 \
    >>"$SCRATCH/KELDRIN.AUT"
done
rm -f "$SCRATCH/POINT/kdr.lst"
run_auto() {
  (cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' \
    timeout 60 "$E2E_BIN" -AUTO </dev/null >"$E2E_DIR/out$1" 2>&1)
  echo $? >"$E2E_DIR/rc$1"
}
for ((p = 1; p <= pairs; p++)); do
  run_auto "$p.a" &
  run_auto "$p.b" &
  wait
  for side in a b; do
    rc=$(cat "$E2E_DIR/rc$p.$side")
    [ "$rc" = 0 ] || e2e_fail "run $p.$side ended with $rc: $(cat "$E2E_DIR/out$p.$side")"
  done
done
lines=$(grep -c $'\r$' "$SCRATCH/POINT/kdr.lst")
[ "$lines" = $((pairs * 2 * entries * 2)) ] ||
  e2e_fail "kdr.lst holds $lines lines, not $((pairs * 2 * entries * 2))"
[ "$(grep -vc $'\r$' "$SCRATCH/POINT/kdr.lst")" = 0 ] || e2e_fail "kdr.lst holds a torn line"
ls "$outbound" "$SCRATCH/POINT/AUTOEXEC" | grep -q '\$\$\$' && e2e_fail "a temporary file was left"

exit 0
