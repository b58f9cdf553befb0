#!/usr/bin/env bash
# A paste far longer than the one-line description: the keys past the end are
# refused without holding up the program, so the field shows its end state at
# once and the keys typed after the paste are taken right away. In the long
# editor a paste wraps at blanks, as typing does.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

e2e_scratch "$E2E_SRC/demo"
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
e2e_keys Enter # Fido-Box: one line of 50 characters
e2e_wait_for "Bitte Files auswählen:" 10 || e2e_fail "no file selector"
e2e_type L
e2e_keys Enter
e2e_wait_for "Bitte Beschreibung fuer LIESMICH.TXT eingeben:" 10 || e2e_fail "no description editor"

text=
while [ ${#text} -lt 300 ]; do text+="Ein Wort nach dem anderen fuer die Beschreibung. "; done
text=${text:0:300}
e2e_tmux set-buffer -b paste -- "$text"
e2e_tmux paste-buffer -b paste -t "$E2E_SESSION"
# Right behind the paste: Tab into "Ersetzt:" and a name there. A refused key
# that waited for its beep (a quarter of a second each, 250 of them) would
# keep this off the screen for a minute; ten seconds are plenty otherwise.
e2e_keys Tab
e2e_type ALT.TXT
e2e_wait_for "Ersetzt: ALT.TXT" 10 || e2e_fail "the keys after the paste are still waiting"
e2e_capture | grep -qF "Zeile 1: ${text:0:50}" || e2e_fail "line 1 does not hold the start of the paste"

e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 10 || e2e_fail "no closing prompt"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"
e2e_restored || e2e_fail "terminal not restored"

# The long editor (Bilder, lines of 30): the words wrap whole.
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list (long editor)"
e2e_keys Down Down Enter
e2e_wait_for "Bitte Files auswählen:" 10 || e2e_fail "no file selector (long editor)"
e2e_type L
e2e_keys Enter
e2e_wait_for "LongDesc:" 10 || e2e_fail "no long description editor"
e2e_tmux set-buffer -b paste -- "Ein kleines Beispiel fuer einen langen Text, der in das lange Beschreibungsfeld kommt."
e2e_tmux paste-buffer -b paste -t "$E2E_SESSION"
# The paste arrives over a while: its last line shows when all of it is there.
e2e_wait_for "lange Beschreibungsfeld kommt." 10 || e2e_fail "the paste did not arrive"
e2e_capture | grep -qF "LongDesc:  Ein kleines Beispiel fuer " ||
  e2e_fail "the first line is not cut at a blank"
for line in "einen langen Text, der in das" "lange Beschreibungsfeld kommt."; do
  e2e_capture | grep -qF "║             $line" || e2e_fail "no wrapped line: $line"
done
e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 10 || e2e_fail "no closing prompt (long editor)"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end (long editor)"
