#!/usr/bin/env bash
# "keldrin -AUTO" as cron runs it (no terminal, standard input an open pipe
# or /dev/null), on a KELDRIN.AUT that mixes good entries with every kind of
# bad one: every good file is sent, every bad entry is named, nothing waits.
set -u
export LC_ALL=C.UTF-8
# Local time nine hours ahead of UTC, so that a local EDA line shows.
export TZ=JST-9
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_scratch "$E2E_SRC/demo"
aut="$SCRATCH/KELDRIN.AUT"
out_dir="$SCRATCH/POINT/OUTBOUND"
exec_dir="$SCRATCH/POINT/AUTOEXEC"

# A Maus box whose name is cut before "SAUG TAUSCH" in the 31 characters of an entry.
long_maus="Sammlung der schoenen Programme SAUG TAUSCH@HH2"
sed -i "s/^Programme SAUG TAUSCH@HH2,M/$long_maus,M/" "$SCRATCH/KELDRIN.CFG"

put_text() { printf "\\x$(printf %02x "${#1}")"; printf '%s' "$1"; head -c $(($2 - ${#1})) /dev/zero; }
put_byte() { printf "\\x$(printf %02x "$1")"; }
put_long() { local v=$1; for _ in 1 2 3 4; do put_byte $((v & 255)); v=$((v >> 8)); done; }
# box, area, path, directory, weekdays, crc, autodiz, onchange, filetime
record() {
  put_text "$1" 31; put_text "" 31; put_text 7 5; put_text "Max Muster" 80; put_text "$2" 31
  printf '\x00\x03\x0c\x01'; printf K; put_text "$3" 255; put_text "" 12
  put_long "${9:-0}"; put_byte "$4"; put_byte "$5"; put_byte "$6"; put_byte "$7"; put_byte "$8"
}
fido="Fido-Box@2:999/99"
maus=${long_maus:0:31}
in='C:\FILES\INBOUND'

mkdir -p "$SCRATCH/FILES/DIR3"
echo eins >"$SCRATCH/FILES/DIR3/EINS.ZIP"
echo nachbar >"$SCRATCH/FILES/DIR3X.ZIP"
ln -s /proc/self/mem "$SCRATCH/FILES/INBOUND/KAPUTT.ZIP"
echo neu >"$SCRATCH/FILES/INBOUND/NEU.TXT"
touch -d '2026-12-01 08:00:00' "$SCRATCH/FILES/INBOUND/NEU.TXT"

{
  record "$fido" DEMOUTIL "$in\\KDRDEMO.ZIP" 0 254 1 0 0             # 1 good, CRC
  record "$fido" DEMOUTIL "$in\\*.TXT" 0 254 1 0 0                   # 2 wildcard with CRC
  record "$fido" DEMOUTIL "$in\\LIESMICH.TX?" 0 254 0 0 0            # 3 wildcard
  record "$fido" DEMOUTIL "$in\\KAPUTT.ZIP" 0 254 1 0 0              # 4 unreadable
  record "Alte-Box@2:999/1" DEMOUTIL "$in\\LIESMICH.TXT" 0 254 0 0 0 # 5 unknown box
  record "$maus" "0 3 12 1 " "$in\\LIESMICH.TXT" 0 254 0 0 0         # 6 long Maus name
  record "$fido" DEMOUTIL 'C:\FILES\DIR3' 1 254 0 0 0                # 7 directory, no backslash
  record "$fido" DEMOUTIL "$in\\NEU.TXT" 0 254 0 0 1 1               # 8 changed since FileTime 1
} >"$aut"
# Positions 9 to 999 are never due; 100 and 1000 are.
record "$fido" DEMOUTIL "$in\\LIESMICH.TXT" 0 0 0 0 0 >"$E2E_DIR/idle"
for ((p = 9; p <= 1000; p++)); do
  if ((p == 100 || p == 1000)); then
    record "$fido" DEMOUTIL "$in\\LIESMICH.TXT" 0 254 0 0 0
  else
    cat "$E2E_DIR/idle"
  fi
done >>"$aut"
[ "$(stat -c %s "$aut")" = $((1000 * 466)) ] || e2e_fail "KELDRIN.AUT is $(stat -c %s "$aut") bytes"

# Standard input: an open pipe that nobody writes to (the writer is this shell).
mkfifo "$E2E_DIR/stdin"
exec 3<>"$E2E_DIR/stdin"
run_auto() {
  (cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' \
    timeout 20 "$E2E_BIN" -AUTO <&3 >"$E2E_DIR/out" 2>"$E2E_DIR/err")
  rc=$?
}
entry8_time() { od -An -tu4 -j $((7 * 466 + 457)) -N 4 "$aut" | tr -d ' '; }

# 1. A run-time error with KELDRIN.AUT open: the TIC name of entry 1 is taken
# by a directory. The run ends at once with the error, no key is awaited,
# nothing is reported by the sanitizers, and entry 8's change is kept.
mkdir "$out_dir/TKUT1.TIC"
[ "$(entry8_time)" = 1 ] || e2e_fail "entry 8 is not as written"
started=$SECONDS
run_auto
((SECONDS - started < 15)) || e2e_fail "the error waited for a key"
[ "$rc" = 5 ] || e2e_fail "run-time error ended with $rc: $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
[ ! -s "$E2E_DIR/err" ] || e2e_fail "standard error: $(cat "$E2E_DIR/err")"
grep -q '^Program Terminated by Run-Time Error!$' "$E2E_DIR/out" || e2e_fail "no error lines: $(cat "$E2E_DIR/out")"
[ -z "$(ls "$exec_dir")" ] || e2e_fail "orders without their TIC file: $(ls "$exec_dir")"
[ "$(entry8_time)" = 1 ] || e2e_fail "change of entry 8 remembered although nothing was sent"
rmdir "$out_dir/TKUT1.TIC"

# 2. The mixed run.
utc_before=$(date -u +%Y%m%d%H%M%S)
run_auto
utc_after=$(date -u +%Y%m%d%H%M%S)
# The skipped entries show in the exit code, for cron and systemd.
[ "$rc" = 1 ] || e2e_fail "-AUTO ended with $rc: $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
[ ! -s "$E2E_DIR/err" ] || e2e_fail "standard error: $(cat "$E2E_DIR/err")"
want="KDRDEMO.ZIP wird nach 2:999/99 gehatcht...
C:\\FILES\\INBOUND\\*.TXT: Platzhalter im Dateinamen, übersprungen
C:\\FILES\\INBOUND\\LIESMICH.TX?: Platzhalter im Dateinamen, übersprungen
C:\\FILES\\INBOUND\\KAPUTT.ZIP: Lesefehler (Fehler 100), übersprungen
Box Alte-Box@2:999/1 fehlt in CFG, übersprungen
LIESMICH.TXT wird nach HH2 gehatcht...
EINS.ZIP wird nach 2:999/99 gehatcht...
NEU.TXT wird nach 2:999/99 gehatcht...
LIESMICH.TXT wird nach 2:999/99 gehatcht...
LIESMICH.TXT wird nach 2:999/99 gehatcht...
Fertig..."
[ "$(cat "$E2E_DIR/out")" = "$want" ] || e2e_fail "-AUTO printed: $(cat "$E2E_DIR/out")"

tics=$(cd "$out_dir" && ls TK*.TIC)
for n in 1 6 8 100 1000; do
  [[ $tics == *"TKUT$n.TIC"* ]] || e2e_fail "no TKUT$n.TIC: $tics"
done
[ "$(echo "$tics" | wc -l)" = 6 ] || e2e_fail "TIC files: $tics"
for n in 2 3 4 5; do [ ! -e "$out_dir/TKUT$n.TIC" ] || e2e_fail "bad entry $n was hatched"; done
grep -q $'^CRC [0-9A-F]\{8\}\r$' "$out_dir/TKUT1.TIC" || e2e_fail "no CRC line for entry 1"
grep -q $'^Area ROVOVUZU HH2\r$' "$out_dir/TKUT6.TIC" || e2e_fail "long Maus name not sent in Maus form"
grep -q $'^File EINS.ZIP\r$' "$out_dir"/TK*.TIC || e2e_fail "directory file not sent"
! grep -q DIR3X "$out_dir"/TK*.TIC "$exec_dir"/* || e2e_fail "neighbour of the directory was sent"
orders=$(cd "$exec_dir" && ls)
for f in maUT1.MSG mbAUT1.msg maUT6.ZER maUT8.MSG mbAUT8.msg maUT100.MSG mbAUT100.msg \
  maUT1000.MSG mbA00000.msg; do
  [[ $orders == *"$f"* ]] || e2e_fail "no $f: $orders"
done
grep -q $'^Betreff:    TKUT1000.TIC\r$' "$exec_dir/mbA00000.msg" || e2e_fail "order of entry 1000 names another TIC"
[ "$(entry8_time)" != 1 ] || e2e_fail "sent change of entry 8 was not remembered"

eda=$(grep -a '^EDA: ' "$exec_dir/maUT6.ZER" | tr -d '\r')
[[ $eda =~ ^EDA:\ ([0-9]{14})W\+0$ ]] || e2e_fail "EDA line: $eda"
((utc_before <= BASH_REMATCH[1] && BASH_REMATCH[1] <= utc_after)) ||
  e2e_fail "EDA is not UTC: $eda (UTC $utc_before..$utc_after)"
mid1=$(grep -a '^MID: ' "$exec_dir/maUT6.ZER")

# 3. A reader that goes away after one byte does not end the run; the second
# run sends again (entry 8 unchanged now) and gives the Maus message a new id.
rm -f "$out_dir"/TK*.TIC
(cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' \
  timeout 20 "$E2E_BIN" -AUTO </dev/null 2>"$E2E_DIR/err" | head -c 1 >/dev/null
  echo "${PIPESTATUS[0]}" >"$E2E_DIR/rc")
[ "$(cat "$E2E_DIR/rc")" = 1 ] || e2e_fail "closed pipe: exit code $(cat "$E2E_DIR/rc")"
[ "$(cd "$out_dir" && ls TK*.TIC | wc -l)" = 5 ] || e2e_fail "closed pipe stopped the run: $(ls "$out_dir")"
[ ! -e "$out_dir/TKUT8.TIC" ] || e2e_fail "unchanged entry 8 sent again"
mid2=$(grep -a '^MID: ' "$exec_dir/maUT6.ZER")
[ "$mid1" != "$mid2" ] || e2e_fail "message id repeated: $mid1"

# 4. Without KELDRIN.CRU an Auto-DIZ entry ends the run with its line on
# standard output and its own exit code.
rm "$SCRATCH/KELDRIN.CRU"
record "$fido" DEMOUTIL "$in\\KDRDEMO.ZIP" 0 254 0 1 0 >"$aut"
run_auto
[ "$rc" = 47 ] || e2e_fail "missing KELDRIN.CRU ended with $rc"
grep -q '^Packer-Config KELDRIN.CRU nicht vorhanden !$' "$E2E_DIR/out" ||
  e2e_fail "missing KELDRIN.CRU not named: $(cat "$E2E_DIR/out")"

# 5. In a terminal the log stays readable after the screen is restored.
record "$fido" DEMOUTIL "$in\\KDRDEMO.ZIP" 0 254 0 0 0 >"$aut"
e2e_start -s 80x25 -- -AUTO
e2e_wait_exit 20 || e2e_fail "-AUTO in a terminal did not end"
[ "$E2E_RC" = 0 ] || e2e_fail "-AUTO in a terminal ended with $E2E_RC"
e2e_restored || e2e_fail "terminal not restored"
e2e_wait_for "KDRDEMO.ZIP wird nach 2:999/99 gehatcht..." 5 || e2e_fail "no log line after the screen"
e2e_wait_for "Fertig..." 5 || e2e_fail "no closing line after the screen"

exit 0
