#!/usr/bin/env bash
# Start-up of the real program on the demo installation: a configuration
# message stays a plain line, the main window sits at the rows that centre it.
set -u
export LC_ALL=C.UTF-8 # character counts and tmux glyphs
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# A missing INBOUND directory: the message as a plain line, exit code 0.
e2e_scratch "$E2E_SRC/demo"
rm -rf "$SCRATCH/FILES/INBOUND"
e2e_start -s 80x25
e2e_wait_exit 10 || e2e_fail "no end with a missing INBOUND directory"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC with a missing INBOUND directory"
e2e_restored || e2e_fail "terminal not restored after the message"
e2e_capture | grep -qxF "INBOUND-Verzeichnis nicht in CFG vorhanden !" ||
  e2e_fail "INBOUND message not left as a plain line"

# Without a terminal the same message on standard output, nothing else.
out=$(cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' "$E2E_BIN" </dev/null 2>&1)
[ "$out" = "INBOUND-Verzeichnis nicht in CFG vorhanden !" ] ||
  e2e_fail "output without a terminal: $(printf %q "$out")"

separator="╟$(printf '─%.0s' $(seq 64))╢"
for rows in 25 50; do
  top=$(((rows - 19) / 2)) # the 18-row window centred: 3 for 25 rows, 15 for 50
  e2e_scratch "$E2E_SRC/demo"
  e2e_start -s "80x$rows" "KELDRIN_ROWS=$rows"
  for ((i = 0; i < 50; i++)); do
    [ "$(e2e_pane_flag alternate_on)" = 1 ] && e2e_capture | grep -qF "keldrin 1.0" && break
    e2e_running || break
    sleep 0.1
  done
  # The hatch loop waits in the box list: a run that ends here is a fault.
  e2e_running || e2e_fail "the program ended after the main window ($rows rows)"
  # The box list opens over the window; Escape closes it and the pass ends
  # at the closing prompt.
  e2e_wait_for "Bitte Box" 5 || e2e_fail "no box list ($rows rows)"
  e2e_keys Escape
  e2e_wait_for "Noch ein paar Files hatchen" 5 || e2e_fail "no closing prompt ($rows rows)"
  screen=$(e2e_capture)
  row() { sed -n "$1p" <<<"$screen"; }
  [[ "$(row "$top")" == "       ╔"* ]] || e2e_fail "frame does not begin on row $top ($rows rows)"
  [[ "$(row $((top - 1)))" != *"╔"* ]] || e2e_fail "frame above row $top ($rows rows)"
  [[ "$(row $((top + 1)))" == "       ║"*"keldrin 1.0"*"║"* ]] ||
    e2e_fail "title not on row $((top + 1)) ($rows rows)"
  title=$(row $((top + 1)))
  prefix=${title%%keldrin 1.0*}
  [ "${#prefix}" = 34 ] || e2e_fail "title not centred (column $((${#prefix} + 1)))"
  [[ "$(row $((top + 2)))" == "       $separator"* ]] ||
    e2e_fail "separator not on row $((top + 2)) ($rows rows)"
  [[ "$(row $((top + 17)))" == "       ╚"*"╝"* ]] || e2e_fail "frame does not end on row $((top + 17))"
  for ((i = 0; i < 5 && $(e2e_running && echo 1 || echo 0); i++)); do
    e2e_keys Escape
    sleep 0.5
  done
  e2e_wait_exit 10 || e2e_fail "no end after Escape ($rows rows)"
  [ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC after Escape ($rows rows)"
  e2e_restored || e2e_fail "terminal not restored ($rows rows)"
done
exit 0
