#!/usr/bin/env bash
# Automatic sending: an entry made in the editor (reached from the box list),
# then "keldrin -AUTO" from a shell without a terminal, as cron runs it.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_scratch "$E2E_SRC/demo"
aut="$SCRATCH/KELDRIN.AUT"

# One KELDRIN.AUT record: a text field is its length byte, the text and zeros
# up to its room.
put_text() { printf "\\x$(printf %02x "${#1}")"; printf '%s' "$1"; head -c $(($2 - ${#1})) /dev/zero; }
put_byte() { printf "\\x$(printf %02x "$1")"; }
record() { # box, point, area, kind, path, tic name, directory, weekdays
  put_text "$1" 31; put_text "" 31; put_text "$2" 5; put_text "" 80; put_text "$3" 31
  head -c 4 /dev/zero; printf '%s' "$4"; put_text "$5" 255; put_text "$6" 12
  head -c 4 /dev/zero; put_byte "$7"; put_byte "$8"; put_byte 0; put_byte 0; put_byte 0
}
# The bytes that carry meaning, as hex: text fields up to their length.
meaning() {
  local f=$1 ofs len
  for ofs in 0 32 64 70 151 188 444; do
    len=$(od -An -tu1 -j "$ofs" -N1 "$f" | tr -d ' ')
    od -An -tx1 -j "$ofs" -N $((len + 1)) "$f"
  done
  od -An -tx1 -j 183 -N 5 "$f"
  od -An -tx1 -j 457 -N 9 "$f"
}

expected="$E2E_DIR/expected.aut"
record "Fido-Box@2:999/99" 7 "DEMOUTIL:Utilities und kleine W" K \
  'C:\FILES\INBOUND\KDRDEMO.ZIP' UT1 0 254 >"$expected"
[ "$(stat -c %s "$expected")" = 466 ] || e2e_fail "hand-made record is not 466 bytes"

# The editor: box list entry 5 after the four demo boxes.
e2e_start -s 80x25
e2e_wait_for "Autoversand konfigurieren" 10 || e2e_fail "no box list"
e2e_keys Down Down Down Down Enter
e2e_wait_for "Autoversand-Optionen:" 5 || e2e_fail "editor not opened"
e2e_wait_for "Keine" 5 || e2e_fail "empty list not shown"
e2e_type h
e2e_wait_for "Bitte Box ausw" 5 || e2e_fail "no box list for the node"
e2e_keys Enter
e2e_wait_for "KDRDEMO.ZIP" 5 || e2e_fail "no file selector"
e2e_type K
e2e_keys Enter
e2e_wait_for "Bitte Area ausw" 10 || e2e_fail "no area list"
e2e_keys Enter
e2e_wait_for "DEMOUTIL:Utilities und kleine W" 5 || e2e_fail "area not shown"
e2e_type ' '
for _ in 1 2 3 4 5 6; do
  e2e_keys Down
  e2e_type ' '
done
e2e_keys C-j
e2e_wait_for "C:\\..\\KDRDEMO.ZIP" 5 || e2e_fail "entry not listed"
e2e_keys Escape
e2e_wait_gone "Autoversand-Optionen:" 5 || e2e_fail "editor not left"
for ((i = 0; i < 5 && $(e2e_running && echo 1 || echo 0); i++)); do
  e2e_keys Escape
  sleep 0.5
done
e2e_wait_exit 10 || e2e_fail "no end after the editor"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after the editor"
e2e_restored || e2e_fail "terminal not restored after the editor"
[ -f "$aut" ] || e2e_fail "editor wrote no KELDRIN.AUT"
[ "$(stat -c %s "$aut")" = 466 ] || e2e_fail "KELDRIN.AUT is $(stat -c %s "$aut") bytes"
[ "$(meaning "$aut")" = "$(meaning "$expected")" ] ||
  e2e_fail "editor's record differs: $(meaning "$aut")"
# A second entry whose box is no longer configured.
record "Alte-Box@2:999/1" 1 "DEMOUTIL" K 'C:\FILES\INBOUND\LIESMICH.TXT' UT2 0 254 >>"$aut"

run_auto() {
  (cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' \
    timeout 30 "$E2E_BIN" -AUTO </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
}
run_auto
rc=$?
# The skipped entry shows in the exit code, for cron and systemd.
[ "$rc" = 1 ] || e2e_fail "-AUTO ended with $rc: $(cat "$E2E_DIR/err")"
want=$'KDRDEMO.ZIP wird nach 2:999/99 gehatcht...\nBox Alte-Box@2:999/1 fehlt in CFG, übersprungen\nFertig...'
[ "$(cat "$E2E_DIR/out")" = "$want" ] || e2e_fail "-AUTO printed: $(cat "$E2E_DIR/out")"

tic="$SCRATCH/POINT/OUTBOUND/TKUT1.TIC"
[ -f "$tic" ] || e2e_fail "no TKUT1.TIC"
grep -q $'^File KDRDEMO.ZIP\r$' "$tic" || e2e_fail "TIC file has no File line with CR LF"
grep -q $'^Area DEMOUTIL\r$' "$tic" || e2e_fail "TIC file has no Area line"
! grep -q '^CRC ' "$tic" || e2e_fail "CRC line without CrcCheck"
[ -f "$SCRATCH/POINT/AUTOEXEC/maUT1.MSG" ] || e2e_fail "no maUT1.MSG"
[ -f "$SCRATCH/POINT/AUTOEXEC/mbAUT1.msg" ] || e2e_fail "no mbAUT1.msg"
grep -q $'^Datei:      C:\\\\FILES\\\\INBOUND\\\\KDRDEMO.ZIP\r$' "$SCRATCH/POINT/AUTOEXEC/maUT1.MSG" ||
  e2e_fail "order does not attach the file from the inbound directory"
[ ! -e "$SCRATCH/POINT/OUTBOUND/KDRDEMO.ZIP" ] || e2e_fail "the run copied the file"
[ ! -e "$SCRATCH/POINT/OUTBOUND/TKUT2.TIC" ] || e2e_fail "entry of an unknown box was hatched"

# A second run replaces the same files instead of adding new ones.
before=$(ls "$SCRATCH/POINT/OUTBOUND" "$SCRATCH/POINT/AUTOEXEC")
run_auto
[ $? = 1 ] || e2e_fail "second -AUTO run failed"
[ "$(ls "$SCRATCH/POINT/OUTBOUND" "$SCRATCH/POINT/AUTOEXEC")" = "$before" ] ||
  e2e_fail "second run left other files: $(ls "$SCRATCH/POINT/OUTBOUND")"

exit 0
