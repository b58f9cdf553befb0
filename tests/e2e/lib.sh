# End-to-end harness: the real keldrin in a detached tmux session.
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$1" "$2"              # keldrin binary, source directory
#   e2e_scratch "$E2E_SRC/demo"     # scratch copy (no argument: empty), drive C:
#   e2e_start -s 80x25 -- -MSG      # size, KELDRIN_* or other VAR=VALUE, then arguments
#                                   # (-o FILE: standard output into FILE, not the pane;
#                                   # -i FILE: standard input from FILE, not the pane;
#                                   # -k: the earlier session goes on running beside it;
#                                   # -j: job control, keldrin in its own foreground group)
#   e2e_wait_for "Hatch" 10 || e2e_fail "no main window"
#   e2e_keys Enter F1               # tmux key names; e2e_type for literal text
#   e2e_wait_exit 10; rc=$E2E_RC    # exit code
#   e2e_restored || e2e_fail "terminal not restored"
# Also: e2e_wait_gone TEXT, e2e_wait_full_screen, e2e_pid, e2e_capture, e2e_pane_flag NAME,
# e2e_wait_stopped / e2e_continue (with -j: a stop really stops, the shell takes it back),
# e2e_need TOOL... (a missing tool fails the script), e2e_skip REASON.
#
# Everything lives in one temporary directory with its own tmux server, removed at exit.

E2E_BIN=
E2E_SRC=
E2E_DIR=
E2E_SOCK=
E2E_RC=
SCRATCH=
E2E_SESSION=keldrin0
E2E_COUNT=0
E2E_RUN=

e2e_init() {
  E2E_BIN=$(realpath "$1")
  E2E_SRC=$(realpath "$2")
  command -v tmux >/dev/null || { echo "tmux is missing" >&2; exit 1; }
  [ -x "$E2E_BIN" ] || { echo "no binary: $1" >&2; exit 1; }
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/keldrin-e2e.XXXXXX")
  E2E_SOCK="$E2E_DIR/tmux.sock"
  printf 'set -g status off\nset -g default-terminal screen\nset -g history-limit 1000\n' \
    >"$E2E_DIR/tmux.conf"
  trap e2e_cleanup EXIT
}

e2e_tmux() { tmux -S "$E2E_SOCK" -f "$E2E_DIR/tmux.conf" "$@"; }

e2e_cleanup() {
  [ -n "$E2E_DIR" ] || return 0
  e2e_tmux kill-server 2>/dev/null || true
  rm -rf "$E2E_DIR"
}

# A scratch copy of a directory (or an empty one) that becomes drive C:.
e2e_scratch() {
  SCRATCH="$E2E_DIR/c"
  rm -rf "$SCRATCH"
  mkdir -p "$SCRATCH"
  if [ $# -gt 0 ]; then cp -r "$1/." "$SCRATCH/"; fi
}

# e2e_start [-s COLSxROWS] [-o FILE] [-i FILE] [-k] [-j] [VAR=VALUE ...] [--] [arguments of keldrin]
# Runs keldrin in the session with KELDRIN_DRIVES=C=$SCRATCH and KELDRIN_HOME=C:\ unless given.
e2e_start() {
  local size=80x25 envs=() out= in= keep= jobs=
  while [ $# -gt 0 ]; do
    case "$1" in
      -s) size=$2; shift 2 ;;
      -k) keep=1; shift ;;
      -j) jobs=1; shift ;;
      -o) out=$2; shift 2 ;;
      -i) in=$2; shift 2 ;;
      --) shift; break ;;
      *=*) envs+=("$1"); shift ;;
      *) break ;;
    esac
  done
  [ -n "$SCRATCH" ] || e2e_scratch
  # A UTF-8 locale unless the test says otherwise (it decides the line glyphs).
  envs=(LC_ALL=C.UTF-8 "${envs[@]}")
  # Files of their own for every start, so an earlier run ending late cannot
  # be taken for this one.
  local old=$E2E_SESSION
  E2E_COUNT=$((E2E_COUNT + 1))
  E2E_SESSION=keldrin$E2E_COUNT
  E2E_RUN="$E2E_DIR/run$E2E_COUNT"
  {
    echo '#!/bin/bash'
    [ -n "$jobs" ] && echo 'set -m'
    printf 'stty -g >%q\n' "$E2E_RUN.before"
    printf 'cd %q || exit 99\n' "$SCRATCH"
    printf 'env KELDRIN_DRIVES=%q KELDRIN_HOME=%q' "C=$SCRATCH" 'C:\'
    local a
    for a in "${envs[@]}"; do printf ' %q' "$a"; done
    printf ' %q' "$E2E_BIN"
    for a in "$@"; do printf ' %q' "$a"; done
    if [ -n "$out" ]; then printf ' >%q' "$out"; fi
    if [ -n "$in" ]; then printf ' <%q' "$in"; fi
    echo
    echo 'rc=$?'
    if [ -n "$jobs" ]; then
      # Stopped: the shell has the terminal back; it waits for the word to go on.
      echo 'while [ -n "$(jobs -sp)" ]; do'
      printf '  stty -g >%q; touch %q\n' "$E2E_RUN.stopped-stty" "$E2E_RUN.stopped"
      printf '  while [ ! -f %q ]; do sleep 0.05; done; rm -f %q %q\n' "$E2E_RUN.go" "$E2E_RUN.go" \
        "$E2E_RUN.stopped"
      echo '  fg >/dev/null; rc=$?'
      echo 'done'
    fi
    printf 'stty -g >%q\n' "$E2E_RUN.after"
    printf 'echo "$rc" >%q.tmp && mv %q.tmp %q\n' "$E2E_RUN.rc" "$E2E_RUN.rc" "$E2E_RUN.rc"
    echo 'exec sleep 3600'
  } >"$E2E_RUN.sh"
  # A new session before the old one goes, so the server never runs empty and
  # exits under the next command.
  e2e_tmux new-session -d -s "$E2E_SESSION" -x "${size%x*}" -y "${size#*x}" \
    "bash $E2E_RUN.sh"
  [ -n "$keep" ] || e2e_tmux kill-session -t "$old" 2>/dev/null || true
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }
e2e_capture() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_pane_flag() { e2e_tmux display-message -p -t "$E2E_SESSION" "#{$1}"; }

# Waits until the text is on the pane; prints the pane and fails after the timeout (seconds).
e2e_wait_for() {
  local text=$1 timeout=${2:-10} i
  for ((i = 0; i < timeout * 10; i++)); do
    e2e_capture | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  echo "--- not on the screen after ${timeout}s: $text" >&2
  e2e_capture >&2
  return 1
}

# Waits until the text has left the pane.
e2e_wait_gone() {
  local text=$1 timeout=${2:-10} i
  for ((i = 0; i < timeout * 10; i++)); do
    e2e_capture | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  echo "--- still on the screen after ${timeout}s: $text" >&2
  e2e_capture >&2
  return 1
}

# Waits until the program has switched to its full screen.
e2e_wait_full_screen() {
  local timeout=${1:-10} i
  for ((i = 0; i < timeout * 10; i++)); do
    [ "$(e2e_pane_flag alternate_on)" = 1 ] && return 0
    e2e_running || return 1
    sleep 0.1
  done
  return 1
}

# The process id of the running keldrin (for signals).
e2e_pid() { pgrep -P "$(e2e_pane_flag pane_pid)" -x "$(basename "$E2E_BIN" | cut -c1-15)"; }

# Waits for keldrin to end; its exit code is then in E2E_RC.
e2e_wait_exit() {
  local timeout=${1:-10} i
  for ((i = 0; i < timeout * 10; i++)); do
    if [ -f "$E2E_RUN.rc" ]; then
      E2E_RC=$(cat "$E2E_RUN.rc")
      return 0
    fi
    sleep 0.1
  done
  echo "--- keldrin still running after ${timeout}s" >&2
  e2e_capture >&2
  return 1
}

e2e_running() { [ ! -f "$E2E_RUN.rc" ]; }

# With -j: waits until keldrin is stopped and its shell has the terminal.
e2e_wait_stopped() {
  local timeout=${1:-10} i
  for ((i = 0; i < timeout * 10; i++)); do
    [ -f "$E2E_RUN.stopped" ] && return 0
    sleep 0.1
  done
  return 1
}
# With -j: the shell puts the stopped keldrin back into the foreground.
e2e_continue() { touch "$E2E_RUN.go"; }

# After the end: line settings as before, main screen, cursor visible, normal keys.
e2e_restored() {
  local ok=0
  if ! cmp -s "$E2E_RUN.before" "$E2E_RUN.after"; then
    echo "--- terminal settings changed: $(cat "$E2E_RUN.before") -> $(cat "$E2E_RUN.after")" >&2
    ok=1
  fi
  [ "$(e2e_pane_flag alternate_on)" = 0 ] || { echo "--- still on the alternate screen" >&2; ok=1; }
  [ "$(e2e_pane_flag cursor_flag)" = 1 ] || { echo "--- cursor still hidden" >&2; ok=1; }
  [ "$(e2e_pane_flag keypad_cursor_flag)" = 0 ] || { echo "--- cursor keys left in application mode" >&2; ok=1; }
  return $ok
}

e2e_fail() {
  echo "FAIL: $*" >&2
  e2e_capture >&2 2>/dev/null || true
  exit 1
}

# Fails the script when one of the named programs is not installed: the
# README lists every tool the tests use, and the test machine has them all.
e2e_need() {
  local c
  for c in "$@"; do
    command -v "$c" >/dev/null || e2e_fail "$c is not installed (see the README's Development)"
  done
}

# Ends the script as skipped, which ctest reports as skipped and never as
# passed (SKIP_RETURN_CODE in tests/CMakeLists.txt). Only for a tool the
# README calls optional; a screen that does not come is a failure.
E2E_SKIP_CODE=77
e2e_skip() {
  echo "SKIP: $*"
  exit "$E2E_SKIP_CODE"
}
