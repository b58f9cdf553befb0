#!/usr/bin/env bash
# The platform in a real terminal: plain lines before the full screen, exit
# codes, and the terminal left exactly as it was found at every end.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
message="File KELDRIN.CFG nicht vorhanden..."

# Without KELDRIN.CFG the message stays a plain line on the user's screen.
e2e_scratch
e2e_start -s 80x25
e2e_wait_exit 10 || e2e_fail "no end without KELDRIN.CFG"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC instead of 0"
e2e_restored || e2e_fail "terminal not restored after the message"
e2e_capture | grep -qxF "$message" || e2e_fail "message not left as a plain line"

# A taller emulated screen changes nothing before the full screen.
e2e_start -s 80x25 KELDRIN_ROWS=50
e2e_wait_exit 10 || e2e_fail "no end with 50 rows"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC with 50 rows"
e2e_restored || e2e_fail "terminal not restored with 50 rows"
e2e_capture | grep -qxF "$message" || e2e_fail "message missing with 50 rows"
e2e_capture | grep -qF "Terminal zu klein" && e2e_fail "full screen began for a plain message"

# Ctrl-C during the wait after the message is a Ctrl-Break: exit code 255, and
# the operator screen as plain lines, since nothing was drawn.
e2e_start -s 80x25
e2e_wait_for "$message" 10 || e2e_fail "no message before SIGINT"
pid=$(e2e_pid || true)
[ -n "$pid" ] || e2e_fail "keldrin not found for SIGINT"
kill -s INT "$pid"
e2e_wait_exit 10 || e2e_fail "no end after SIGINT"
[ "$E2E_RC" = 255 ] || e2e_fail "exit code $E2E_RC after SIGINT"
e2e_restored || e2e_fail "terminal not restored after SIGINT"
e2e_capture | grep -qxF "Program Terminated by Operator !" || e2e_fail "no operator line after SIGINT"

# The same with standard output in a file: Ctrl-C typed at the terminal is still
# the Ctrl-Break, and the operator lines go where the output goes.
out="$E2E_DIR/redirected.txt"
e2e_start -s 80x25 -o "$out"
for ((i = 0; i < 100; i++)); do grep -qF "$message" "$out" 2>/dev/null && break; sleep 0.1; done
grep -qF "$message" "$out" || e2e_fail "no message in the redirected output"
e2e_keys C-c
e2e_wait_exit 10 || e2e_fail "no end after Ctrl-C with redirected output"
[ "$E2E_RC" = 255 ] || e2e_fail "exit code $E2E_RC after Ctrl-C with redirected output"
grep -qxF "Program Terminated by Operator !" "$out" ||
  e2e_fail "no operator line in the redirected output: $(cat "$out")"

# Other signals during that wait: ended by the signal, terminal as found.
for sig in TERM HUP; do
  e2e_start -s 80x25
  e2e_wait_for "$message" 10 || e2e_fail "no message before SIG$sig"
  pid=$(e2e_pid || true)
  [ -n "$pid" ] || e2e_fail "keldrin not found for SIG$sig"
  kill -s "$sig" "$pid"
  e2e_wait_exit 10 || e2e_fail "no end after SIG$sig"
  [ "$E2E_RC" -gt 128 ] || e2e_fail "exit code $E2E_RC after SIG$sig"
  e2e_restored || e2e_fail "terminal not restored after SIG$sig"
done

# Without a terminal: the message on standard output, in UTF-8, nothing else.
out=$(cd "$SCRATCH" && KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' "$E2E_BIN" </dev/null 2>&1)
rc=$?
[ "$rc" = 0 ] || e2e_fail "exit code $rc without a terminal"
[ "$out" = "$message" ] || e2e_fail "output without a terminal: $(printf %q "$out")"

# The demo installation: the full screen, a resize, Ctrl-C and its operator screen.
e2e_scratch "$E2E_SRC/demo"
e2e_start -s 80x25
e2e_wait_full_screen 5 || e2e_fail "the demo installation does not reach the main window"
# A stop from outside gives the terminal back; going on brings the picture back.
e2e_wait_for "Box ausw" 5 || e2e_fail "no box list"
pid=$(e2e_pid || true)
[ -n "$pid" ] || e2e_fail "keldrin not found for SIGTSTP"
kill -s TSTP "$pid"
sleep 0.3
kill -s CONT "$pid"
e2e_wait_full_screen 5 || e2e_fail "no full screen after SIGTSTP and SIGCONT"
e2e_wait_for "Box ausw" 5 || e2e_fail "picture not back after SIGCONT"
e2e_tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_for "Terminal zu klein" 5 || e2e_fail "no note on a small terminal"
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_gone "Terminal zu klein" 5 || e2e_fail "note stays after growing back"
e2e_keys C-c
e2e_wait_for "Program Terminated by Operator !" 5 || e2e_fail "no operator screen"
e2e_keys Enter
e2e_wait_exit 10 || e2e_fail "no end after the operator screen"
[ "$E2E_RC" = 255 ] || e2e_fail "exit code $E2E_RC after Ctrl-C"
e2e_restored || e2e_fail "terminal not restored after Ctrl-C"
e2e_capture | grep -qF "Program Terminated by Operator !" ||
  e2e_fail "operator screen not printed after the restore"
echo PASS
