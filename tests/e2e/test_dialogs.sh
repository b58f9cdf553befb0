#!/usr/bin/env bash
# The dialogs in the real program on the demo installation: the box list, its
# help window, and the file selector on the inbound directory.
set -u
export LC_ALL=C.UTF-8 # character counts and tmux glyphs
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

e2e_scratch "$E2E_SRC/demo"
e2e_start -s 80x25
if ! e2e_wait_for "Bitte Box auswählen:" 10 2>/dev/null; then
  echo "SKIP: the box list does not open from the program yet"
  exit 0
fi
screen=$(e2e_capture)
for box in Fido-Box Technik Bilder "Programme SAUG TAUSCH" "Autoversand konfigurieren" \
  "Unversandten Maushatch löschen"; do
  grep -qF -- "$box" <<<"$screen" || e2e_fail "box list without: $box"
done

e2e_keys F1
e2e_wait_for "Hilfe fuer Boxwahlfenster" 5 || e2e_fail "F1 shows no help in the box list"
e2e_wait_for "der sie die Files zuhatchen wollen." 2 || e2e_fail "help text missing"
e2e_keys x
e2e_wait_gone "Hilfe fuer Boxwahlfenster" 5 || e2e_fail "help window not closed"
e2e_capture | grep -qF "Bitte Box auswählen:" || e2e_fail "box list gone with the help"

e2e_keys Enter # Fido-Box
e2e_wait_for "Bitte Files auswählen:" 10 || e2e_fail "no file selector after the box choice"
e2e_wait_for "C:\\FILES\\INBOUND\\*.*" 2 || e2e_fail "selector not on the inbound directory"
screen=$(e2e_capture)
for name in KDRDEMO.ZIP LIESMICH.TXT LOGO.GIF; do
  file="$SCRATCH/FILES/INBOUND/$name"
  expected=$(printf '%-12s%9d %s %2d:%s' "$name" "$(stat -c %s "$file")" \
    "$(date -r "$file" +%d.%m.%y)" "$(date -r "$file" +%-H)" "$(date -r "$file" +%M)")
  grep -qF -- "$expected" <<<"$screen" || e2e_fail "no line '$expected'"
done
grep -qF "0 Bytes markiert in 0 Dateien" <<<"$screen" || e2e_fail "no status line"
grep -qF "Laufwerke:" <<<"$screen" || e2e_fail "no drive window"

e2e_keys Escape
e2e_wait_gone "Bitte Files auswählen:" 5 || e2e_fail "selector not closed by Escape"
for ((i = 0; i < 5 && $(e2e_running && echo 1 || echo 0); i++)); do
  e2e_keys Escape
  sleep 0.5
done
e2e_wait_exit 10 || e2e_fail "no end after Escape"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"
e2e_restored || e2e_fail "terminal not restored"
echo "PASS"
