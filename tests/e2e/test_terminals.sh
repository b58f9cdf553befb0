#!/usr/bin/env bash
# What the terminal's terminfo entry says decides the output: a terminal that
# cannot place the cursor gets one German line and exit code 1, vt100 gets no
# colours, a locale without UTF-8 the line-drawing set instead of UTF-8.
set -u
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_scratch "$E2E_SRC/demo"

for term in dumb ""; do
  e2e_start -s 80x25 LC_ALL=C.UTF-8 "TERM=$term"
  e2e_wait_exit 10 || e2e_fail "no end with TERM=$term"
  [ "$E2E_RC" = 1 ] || e2e_fail "exit code $E2E_RC with TERM=$term"
  e2e_restored || e2e_fail "terminal not restored with TERM=$term"
  e2e_capture | grep -q "^keldrin: .*Cursorsteuerung" ||
    e2e_fail "no explanation with TERM=$term"
  [ "$(e2e_capture | grep -c .)" = 1 ] || e2e_fail "more than one line with TERM=$term"
done

# vt100: bold and reverse only, never a colour.
e2e_start -s 80x25 LC_ALL=C.UTF-8 TERM=vt100
e2e_wait_for "Box ausw" 10 || e2e_fail "no box list on a vt100"
colours=$(e2e_tmux capture-pane -e -p -t "$E2E_SESSION" | grep -cE $'\e\\[([0-9;]*;)?(3|4|9|10)[0-7](;[0-9;]*)?m')
[ "$colours" = 0 ] || e2e_fail "colour codes on a vt100"
e2e_tmux capture-pane -e -p -t "$E2E_SESSION" | grep -q $'\e\\[[0-9;]*7' || e2e_fail "no reverse video on a vt100"
e2e_keys Escape
e2e_wait_for "ESCAPE" 5
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end on a vt100"
e2e_restored || e2e_fail "terminal not restored on a vt100"
e2e_capture | grep -qF "Box ausw" && e2e_fail "picture left behind on a vt100 (no alternate screen)"

# No UTF-8 in the locale: the lines from the line-drawing set (tmux keeps
# them as the set's letters), no UTF-8 at all, umlauts as plain letters.
e2e_start -s 80x25 LC_ALL=C TERM=screen
e2e_wait_for "Box ausw" 10 || e2e_fail "no box list without UTF-8"
e2e_capture | grep -qxF "       x                          keldrin 1.0                           x" ||
  e2e_fail "frame not from the line-drawing set"
e2e_tmux capture-pane -e -p -t "$E2E_SESSION" | grep -qF $'\016lqqqq' || e2e_fail "no line-drawing set"
e2e_capture | LC_ALL=C grep -q $'[\x80-\xff]' && e2e_fail "UTF-8 without UTF-8 in the locale"
e2e_capture | grep -qF "Box auswahlen" || e2e_fail "umlaut not a plain letter without UTF-8"
echo PASS
