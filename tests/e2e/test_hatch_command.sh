#!/usr/bin/env bash
# keldrin --hatch as a script runs it: without a terminal, FILE_ID.DIZ taken
# through the real unzip, a refusal on standard error; and in a terminal,
# where it never opens the screen and shows the progress of a large file on
# standard error.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

e2e_scratch "$E2E_SRC/demo"
outbound="$SCRATCH/POINT/OUTBOUND"
export KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\'
cd "$SCRATCH" || exit 1

# No terminal anywhere: standard input empty, both outputs into files.
"$E2E_BIN" --hatch 2:999/99 demoutil FILES/INBOUND/KDRDEMO.ZIP --desc-from diz \
  </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
rc=$?
[ "$rc" = 0 ] || e2e_fail "exit code $rc: $(cat "$E2E_DIR/err")"
[ ! -s "$E2E_DIR/err" ] || e2e_fail "standard error without a terminal: $(cat "$E2E_DIR/err")"
grep -q '^KDRDEMO.ZIP wurde nach 2:999/99 gehatcht: C:\\POINT\\OUTBOUND\\TK1[0-9]*\.TIC$' \
  "$E2E_DIR/out" || e2e_fail "no result line: $(cat "$E2E_DIR/out")"
tics=("$outbound"/TK1*.TIC)
[ ${#tics[@]} = 1 ] && [ -f "${tics[0]}" ] || e2e_fail "not one TIC file: ${tics[*]}"
desc=$(grep -a '^Desc ' "${tics[0]}" | tr -d '\r')
[ "${#desc}" -gt 10 ] || e2e_fail "no description from FILE_ID.DIZ: $desc"
grep -qF "${desc#Desc }" "$SCRATCH/POINT/KELDRIN.LOG" 2>/dev/null ||
  grep -qF "KDRDEMO.ZIP" "$SCRATCH/POINT/KELDRIN.LOG" || e2e_fail "no log entry"
[ -f "$outbound/KDRDEMO.ZIP" ] || e2e_fail "no copy"
[ ! -e "$SCRATCH/POINT/TMP/FILE_ID.DIZ" ] || e2e_fail "the scratch FILE_ID.DIZ was left"

# A refusal: one line on standard error, its code, nothing new.
before=$(ls -R "$SCRATCH" | md5sum)
"$E2E_BIN" --hatch 1 NIRGENDS FILES/INBOUND/LOGO.GIF </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err"
rc=$?
[ "$rc" = 72 ] || e2e_fail "unknown area: exit code $rc"
[ "$(wc -l <"$E2E_DIR/err")" = 1 ] || e2e_fail "not one line: $(cat "$E2E_DIR/err")"
grep -q 'Area NIRGENDS steht nicht in der Arealiste' "$E2E_DIR/err" || e2e_fail "$(cat "$E2E_DIR/err")"
[ "$before" = "$(ls -R "$SCRATCH" | md5sum)" ] || e2e_fail "a refusal changed the tree"

# Ctrl-C (SIGINT) without a terminal ends the run with 255 while the CRC is
# taken, and nothing is written.
sed -i 's/COPY=TRUE/COPY=FALSE/' "$SCRATCH/KELDRIN.CFG"
truncate -s 400G "$SCRATCH/FILES/INBOUND/RIESIG.DAT"
before=$(ls -R "$SCRATCH" | md5sum)
env --default-signal=INT "$E2E_BIN" --hatch 1 DEMOTEXT FILES/INBOUND/RIESIG.DAT </dev/null \
  >"$E2E_DIR/out" 2>"$E2E_DIR/err" &
pid=$!
# A job started in the background ignores SIGINT unless told otherwise. The
# break comes while the CRC is taken: once the file is open, however
# slow the start on a busy machine.
for ((i = 0; i < 600; i++)); do
  ls -l "/proc/$pid/fd" 2>/dev/null | grep -q RIESIG.DAT && break
  sleep 0.05
done
kill -INT "$pid"
wait "$pid"
rc=$?
rm -f "$SCRATCH/FILES/INBOUND/RIESIG.DAT"
[ "$rc" = 255 ] || e2e_fail "Ctrl-C: exit code $rc: $(cat "$E2E_DIR/out" "$E2E_DIR/err")"
truncate -s 400G "$SCRATCH/FILES/INBOUND/RIESIG.DAT"
[ "$before" = "$(ls -R "$SCRATCH" | md5sum)" ] || e2e_fail "Ctrl-C left files"
rm -f "$SCRATCH/FILES/INBOUND/RIESIG.DAT"

# In a terminal: a large file (sparse, so the disk stays free) without copy.
truncate -s 6G "$SCRATCH/FILES/INBOUND/GROSS.DAT"
e2e_start -s 80x25 -- --hatch 1 DEMOTEXT 'C:\FILES\INBOUND\GROSS.DAT' --desc "Groß"
for ((i = 0; i < 600; i++)); do
  [ "$(e2e_pane_flag alternate_on)" = 0 ] || e2e_fail "the screen was opened"
  e2e_running || break
  e2e_capture | grep -q 'GROSS.DAT: *[0-9]*%' && seen=1
  sleep 0.05
done
e2e_wait_exit 120 || e2e_fail "no end"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC in a terminal"
e2e_capture | grep -q 'GROSS.DAT wurde nach 2:999/99 gehatcht' || e2e_fail "no result line"
[ -n "${seen:-}" ] || e2e_capture | grep -q 'GROSS.DAT: *[0-9]*%' || e2e_fail "no progress shown"
e2e_restored || e2e_fail "terminal not as before"
rm -f "$SCRATCH/FILES/INBOUND/GROSS.DAT"
echo ok
