#!/usr/bin/env bash
# An interactive start that nobody can answer: without a terminal on standard
# input and without keys (a cron line that forgot -AUTO) it says so on
# standard error and ends with a code of its own; with standard output not a
# terminal it says that the screen stays unseen. Keys piped on standard input
# still drive the dialogs.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

no_keys=64

# Standard input at its end before the first key, the pane for the rest.
e2e_scratch "$E2E_SRC/demo"
e2e_start -s 80x25 -i /dev/null -o "$E2E_DIR/out1"
e2e_wait_exit 10 || e2e_fail "still waiting without keys"
[ "$E2E_RC" = "$no_keys" ] || e2e_fail "exit code $E2E_RC without keys"
line=$(e2e_capture | grep -F "keldrin:")
grep -qF -- "-AUTO" <<<"$line" && grep -qF -- "--check" <<<"$line" ||
  e2e_fail "no line naming -AUTO and --check: $(e2e_capture)"
[ "$(e2e_capture | grep -c .)" = 1 ] || e2e_fail "more than one line: $(e2e_capture)"
[ ! -s "$E2E_DIR/out1" ] || e2e_fail "standard output not empty: $(cat "$E2E_DIR/out1")"
e2e_restored || e2e_fail "terminal changed"

# The same from a script, as cron runs it; -AUTO still needs no key.
err="$E2E_DIR/err"
(cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' timeout 20 "$E2E_BIN" </dev/null >/dev/null 2>"$err")
rc=$?
[ "$rc" = "$no_keys" ] || e2e_fail "exit code $rc from a script without keys"
[ "$(wc -l <"$err")" = 1 ] || e2e_fail "not one line on standard error: $(cat "$err")"
(cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' timeout 20 "$E2E_BIN" -AUTO </dev/null >/dev/null 2>"$err")
rc=$?
[ "$rc" = 0 ] || e2e_fail "-AUTO without keys: exit code $rc"
[ ! -s "$err" ] || e2e_fail "-AUTO without keys: $(cat "$err")"

# Keys piped in: Escape in the box list, Escape at the closing prompt.
(cd "$SCRATCH" && printf '\033\033' | KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' timeout 20 "$E2E_BIN" >/dev/null 2>"$err")
rc=$?
[ "$rc" = 0 ] || e2e_fail "piped keys: exit code $rc"
[ ! -s "$err" ] || e2e_fail "piped keys: $(cat "$err")"
# A whole hatch from piped keys: box 1, the file A.TXT, its description, area, confirmation.
printf 'Text\r\n' >"$SCRATCH/FILES/INBOUND/A.TXT"
(cd "$SCRATCH" && printf '\rA\rVon der Pipe\r\r\r\033' |
  KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' timeout 20 "$E2E_BIN" >/dev/null 2>"$err")
rc=$?
[ "$rc" = 0 ] || e2e_fail "hatch from piped keys: exit code $rc ($(cat "$err"))"
grep -q $'^Desc Von der Pipe\r$' "$SCRATCH"/POINT/OUTBOUND/TK*.TIC || e2e_fail "no TIC file from piped keys"

# Standard output not a terminal, the keys from the terminal: a line before
# the screen would start; Ctrl-D ends the input and Escape every dialog.
e2e_scratch "$E2E_SRC/demo"
e2e_start -s 80x25 -o "$E2E_DIR/out2"
e2e_wait_for "keldrin: Standardausgabe ist kein Terminal" 10 ||
  e2e_fail "no word that the screen stays unseen"
e2e_running || e2e_fail "ended without waiting for keys"
e2e_keys C-d
e2e_wait_exit 10 || e2e_fail "no end after Ctrl-D"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Ctrl-D"
e2e_restored || e2e_fail "terminal changed"
