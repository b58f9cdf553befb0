#!/usr/bin/env bash
# The normal ends found deep in the dialogs: a box without areas, and a Maus
# box whose data file is missing (in the hatch loop and in the automatic
# sending editor). Each ends the run with code 0, its message left on the
# restored terminal, and nothing hatched.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

ends_with() { # message, what
  e2e_wait_exit 10 || e2e_fail "$2: no end"
  [ "$E2E_RC" = 0 ] || e2e_fail "$2: exit code $E2E_RC"
  e2e_restored || e2e_fail "$2: terminal not restored"
  e2e_capture | grep -qF -- "$1" || e2e_fail "$2: message not left on the terminal"
  [ -z "$(ls "$SCRATCH/POINT/OUTBOUND")" ] || e2e_fail "$2: something was hatched"
}

# Box 1 without areas: the area list after the description.
e2e_scratch "$E2E_SRC/demo"
sed -i '/^DEMOUTIL:\|^DEMOTEXT:/d' "$SCRATCH/KELDRIN.CFG"
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 5 || e2e_fail "no file selector"
e2e_type L
e2e_keys Enter
e2e_wait_for "Bitte Beschreibung fuer LIESMICH.TXT eingeben:" 5 || e2e_fail "no description editor"
e2e_type "Hinweise"
e2e_keys Enter
ends_with "Keine Areas für diese Box eingetragen !" "box without areas"

# The Maus box without its data file: before the file selector.
e2e_scratch "$E2E_SRC/demo"
rm "$SCRATCH/MAUSKRIT.DAT"
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
e2e_keys Down Down Down Enter
ends_with "Kann die Maus-Datendatei nicht finden..." "Maus data file missing"

# The same box chosen for a new entry of the automatic sending.
e2e_scratch "$E2E_SRC/demo"
rm "$SCRATCH/MAUSKRIT.DAT"
e2e_start -s 80x25
e2e_wait_for "Autoversand konfigurieren" 10 || e2e_fail "no box list"
e2e_keys Down Down Down Down Enter
e2e_wait_for "Autoversand-Optionen:" 5 || e2e_fail "editor not opened"
e2e_type h
e2e_wait_for "Bitte Box ausw" 5 || e2e_fail "no box list for the node"
e2e_keys Down Down Down Enter
e2e_wait_for "KDRDEMO.ZIP" 5 || e2e_fail "no file selector"
e2e_type K
e2e_keys Enter
ends_with "Kann die Maus-Datendatei nicht finden..." "Maus data file missing for an entry"
[ ! -s "$SCRATCH/KELDRIN.AUT" ] || e2e_fail "the entry was written"
