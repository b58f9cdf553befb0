#!/usr/bin/env bash
# An archive from the network whose FILE_ID.DIZ is a symbolic link, sent by
# "keldrin -AUTO" with its description taken from the archive (as cron runs
# it): the file the link points at never reaches the TIC, the announcement or
# the log, and the link does not stay in the scratch directory.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_need unzip zip
e2e_scratch "$E2E_SRC/demo"
inbound="$SCRATCH/FILES/INBOUND"

# The settings of another box, and a file outside the drive map.
outside="$E2E_DIR/outside"
mkdir -p "$outside"
printf 'FilePasswd=AUSSERHALB\r\n' >"$outside/SECRET.TXT"

# LINK1.ZIP points from the scratch directory (C:\POINT\TMP) at the box file
# of the other box, LINK2.ZIP outside the drive map.
make_linked_zip() { # archive, link target
  local src="$E2E_DIR/src"
  rm -rf "$src" && mkdir -p "$src"
  ln -s "$2" "$src/FILE_ID.DIZ"
  printf 'MZ' >"$src/TOOL.EXE"
  (cd "$src" && zip -q --symlinks "$inbound/$1" FILE_ID.DIZ TOOL.EXE) || e2e_fail "zip $1"
  unzip -Z "$inbound/$1" FILE_ID.DIZ | grep -q '^l' || e2e_fail "$1 holds no link"
}
make_linked_zip LINK1.ZIP ../24540005.BFG
make_linked_zip LINK2.ZIP "$outside/SECRET.TXT"

put_text() { printf "\\x$(printf %02x "${#1}")"; printf '%s' "$1"; head -c $(($2 - ${#1})) /dev/zero; }
put_byte() { printf "\\x$(printf %02x "$1")"; }
record() { # box, point, area, kind, path, tic name: every weekday, description from the archive
  put_text "$1" 31; put_text "" 31; put_text "$2" 5; put_text "" 80; put_text "$3" 31
  head -c 4 /dev/zero; printf '%s' "$4"; put_text "$5" 255; put_text "$6" 12
  head -c 4 /dev/zero; put_byte 0; put_byte 254; put_byte 0; put_byte 1; put_byte 0
}
{
  record "Fido-Box@2:999/99" 7 "DEMOUTIL" K 'C:\FILES\INBOUND\LINK1.ZIP' LN1
  record "Bilder@2:240/1234" 3 "BILDER" L 'C:\FILES\INBOUND\LINK2.ZIP' LN2
  record "Fido-Box@2:999/99" 7 "DEMOUTIL" K 'C:\FILES\INBOUND\KDRDEMO.ZIP' LN3
} >"$SCRATCH/KELDRIN.AUT"
[ "$(stat -c %s "$SCRATCH/KELDRIN.AUT")" = 1398 ] || e2e_fail "hand-made records are not 3 x 466 bytes"

# A FILE_ID.DIZ directory an earlier run left in the scratch directory, with
# a link to the outside in it: it goes, and silences no import.
mkdir -p "$SCRATCH/POINT/TMP/FILE_ID.DIZ/sub"
ln -s "$outside" "$SCRATCH/POINT/TMP/FILE_ID.DIZ/sub/out"

(cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' \
  timeout 60 "$E2E_BIN" -AUTO </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
rc=$?
# The two linked archives go without a description, each with a line, and the
# run says so with its exit code.
[ "$rc" = 1 ] || e2e_fail "-AUTO ended with $rc: $(cat "$E2E_DIR/err") $(cat "$E2E_DIR/out")"
for n in 1 2; do
  grep -qxF "C:\FILES\INBOUND\LINK$n.ZIP: Keine FILE_ID.DIZ im Archiv gefunden." "$E2E_DIR/out" ||
    e2e_fail "no line for LINK$n.ZIP: $(cat "$E2E_DIR/out")"
done

for n in 1 2 3; do
  [ -f "$SCRATCH/POINT/OUTBOUND/TKLN$n.TIC" ] || e2e_fail "no TKLN$n.TIC: $(cat "$E2E_DIR/out")"
done
# Everything the run wrote: TIC files, orders, list and log.
written=$(cat "$SCRATCH"/POINT/OUTBOUND/*.TIC "$SCRATCH"/POINT/AUTOEXEC/* "$SCRATCH"/KELDRIN.LOG \
  "$SCRATCH"/POINT/KELDRIN.LOG 2>/dev/null)
for secret in Boxname=Technik Telefon= FilePasswd= AUSSERHALB; do
  printf '%s' "$written" | grep -q "$secret" && e2e_fail "the linked file was sent: $secret"
done
# A plain FILE_ID.DIZ in the same run is still read.
grep -q 'keldrin-Demo 1.0' "$SCRATCH/POINT/OUTBOUND/TKLN3.TIC" ||
  e2e_fail "the demo archive lost its description: $(cat -A "$SCRATCH/POINT/OUTBOUND/TKLN3.TIC")"
left=$(ls -A "$SCRATCH/POINT/TMP" | grep -v '^\.keep$')
[ -z "$left" ] || e2e_fail "left in the scratch directory: $left"
[ "$(cat "$outside/SECRET.TXT")" = $'FilePasswd=AUSSERHALB\r' ] || e2e_fail "the target was changed"
grep -q '^FilePasswd=TECHNIK' "$SCRATCH/POINT/24540005.BFG" || e2e_fail "the box file was changed"
echo "PASS"
