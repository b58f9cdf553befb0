#!/usr/bin/env bash
# Every signal whose default action ends the process gives the terminal back
# first and then ends with that signal's own status; a stop really stops
# (own foreground process group, job control) and gives the terminal back
# while stopped.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_scratch "$E2E_SRC/demo"

start_full() {
  e2e_start -s 80x25 "$@"
  e2e_wait_full_screen 10 || e2e_fail "no full screen"
  e2e_wait_for "Box ausw" 10 || e2e_fail "no box list"
}

for sig in USR1 USR2 ALRM VTALRM PROF XCPU TRAP SYS TERM HUP QUIT ABRT PIPE; do
  start_full
  pid=$(e2e_pid || true)
  [ -n "$pid" ] || e2e_fail "keldrin not found for SIG$sig"
  kill -s "$sig" "$pid"
  e2e_wait_exit 10 || e2e_fail "no end after SIG$sig"
  want=$((128 + $(kill -l "$sig")))
  [ "$E2E_RC" = "$want" ] || e2e_fail "exit code $E2E_RC after SIG$sig, not $want"
  e2e_restored || e2e_fail "terminal not restored after SIG$sig"
done

# A file grown past its limit is a write error, never the end by a signal.
start_full
pid=$(e2e_pid)
kill -s XFSZ "$pid"
sleep 0.3
e2e_running || e2e_fail "ended by SIGXFSZ (exit code $(cat "$E2E_RUN.rc"))"
kill -s TERM "$pid"
e2e_wait_exit 10 || e2e_fail "no end after SIGTERM"

# Stop and go on under job control: stopped for real, the terminal the user's
# meanwhile, the picture back afterwards. (TTIN and TTOU take the same way,
# but the shell here hands them on ignored.)
for sig in TSTP; do
  start_full -j
  pid=$(e2e_pid || true)
  [ -n "$pid" ] || e2e_fail "keldrin not found for SIG$sig"
  [ "$(ps -o pgid= -p "$pid" | tr -d ' ')" = "$pid" ] || e2e_fail "keldrin not in its own group"
  kill -s "$sig" "$pid"
  e2e_wait_stopped 10 || e2e_fail "SIG$sig did not stop keldrin"
  [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] || e2e_fail "not stopped: $(ps -o stat= -p "$pid")"
  [ "$(e2e_pane_flag alternate_on)" = 0 ] || e2e_fail "alternate screen on while stopped ($sig)"
  [ "$(e2e_pane_flag cursor_flag)" = 1 ] || e2e_fail "cursor hidden while stopped ($sig)"
  cmp -s "$E2E_RUN.before" "$E2E_RUN.stopped-stty" || e2e_fail "line raw while stopped ($sig)"
  e2e_continue
  e2e_wait_full_screen 10 || e2e_fail "no full screen after going on ($sig)"
  e2e_wait_for "Box ausw" 5 || e2e_fail "picture not back after going on ($sig)"
  e2e_keys Down
  sleep 0.2
  e2e_running || e2e_fail "ended after going on ($sig)"
  kill -s TERM "$pid"
  e2e_wait_exit 10 || e2e_fail "no end after SIGTERM"
  [ "$E2E_RC" = 143 ] || e2e_fail "exit code $E2E_RC after the stop and SIGTERM"
  e2e_restored || e2e_fail "terminal not restored after the stop and SIGTERM"
done
echo PASS
