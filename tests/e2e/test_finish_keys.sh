#!/usr/bin/env bash
# The keys that finish the long description on any terminal: Ctrl-J and F12
# (tmux sends Ctrl-Enter as a plain Enter, as the Linux console and PuTTY
# do). The key line and the help name them.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

e2e_scratch "$E2E_SRC/demo"
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
e2e_keys Down Down Enter # Bilder: long lines of 30
e2e_wait_for "Bitte Files auswählen:" 10 || e2e_fail "no file selector"
e2e_type L
e2e_keys Enter
e2e_wait_for "LongDesc:" 10 || e2e_fail "no long description editor"
e2e_wait_for "F1 = Hilfe  F12, CTRL-J = fertig" 5 || e2e_fail "the key line does not name the keys"

e2e_keys F1
e2e_wait_for "F12, CTRL-J, CTRL-Enter = Beschreibung absenden" 5 || e2e_fail "the help does not name the keys"
e2e_keys Space
e2e_wait_gone "Hilfe fuer Beschreibungs-Eingabefenster" 5 || e2e_fail "the help stays open"

e2e_type "Erste Zeile"
e2e_keys C-j
e2e_wait_for "Bitte Area auswählen:" 10 || e2e_fail "Ctrl-J did not finish the editor"
# Escape in the area list goes back to the description; F12 finishes it again.
e2e_keys Escape
e2e_wait_gone "Bitte Area auswählen:" 5 || e2e_fail "the area list stays open"
e2e_keys End
e2e_type " und mehr"
e2e_keys F12
e2e_wait_for "Bitte Area auswählen:" 10 || e2e_fail "F12 did not finish the editor"
e2e_keys Enter
e2e_wait_for "ENTER zum Absenden" 10 || e2e_fail "no confirmation"
e2e_keys Enter
e2e_wait_for "Noch ein paar Files hatchen" 10 || e2e_fail "no closing prompt"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"

tic=("$SCRATCH"/POINT/OUTBOUND/TK*.TIC)
[ -f "${tic[0]}" ] || e2e_fail "no TIC file"
# Blanks of a long line are written as code 255.
grep -qa $'^LDesc Erste\xffZeile\xffund\xffmehr' "${tic[0]}" ||
  e2e_fail "long line not in the TIC file: $(cat -A "${tic[0]}")"
