#!/usr/bin/env bash
# The dialogs in the real program on the demo installation: the box list, its
# help window, and the file selector on the inbound directory with marks,
# sorting and a second drive.
set -u
export LC_ALL=C.UTF-8 # character counts and tmux glyphs
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

e2e_scratch "$E2E_SRC/demo"
mkdir -p "$E2E_DIR/d/ANDERES"
e2e_start -s 80x25 "KELDRIN_DRIVES=C=$SCRATCH;D=$E2E_DIR/d"
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"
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

# The list rows start on row 9; marks, sorting and the drive window with the
# real terminal's keys.
row() { e2e_capture | sed -n "$1p"; }
e2e_type L
e2e_keys Space IC
inbound="$SCRATCH/FILES/INBOUND"
bytes=$(($(cat "$inbound/LIESMICH.TXT" "$inbound/LOGO.GIF" | wc -c)))
e2e_wait_for "$bytes Bytes markiert in 2 Dateien" 5 || e2e_fail "Space and Ins did not mark"
row 9 | grep -qF "♦LIESMICH.TXT" || e2e_fail "L did not put LIESMICH.TXT on the first row"
e2e_keys M-s
e2e_wait_for "Sortieren nach: (G)röße (N)ame (Datum)?" 5 || e2e_fail "Alt-S asks nothing"
e2e_type g
e2e_wait_for "(A)ufsteigend oder A(B)steigend ?" 5 || e2e_fail "no question of the direction"
e2e_type b
e2e_keys Home
e2e_wait_for "$bytes Bytes markiert in 2 Dateien" 5 || e2e_fail "status line not back after sorting"
largest=$(cd "$inbound" && ls -S | head -n 1)
row 11 | grep -qF " $largest " || e2e_fail "largest file $largest not first after sorting"
e2e_capture | grep -qF "♦LOGO.GIF" || e2e_fail "the mark did not travel with LOGO.GIF"
e2e_keys Tab
e2e_wait_for "╔══════ Laufwerke: ═════╗" 5 || e2e_fail "Tab does not give the drive window the keyboard"
e2e_keys Down
e2e_wait_for "D:\\*.*" 5 || e2e_fail "Down in the drive window does not list drive D:"
e2e_wait_for "0 Bytes markiert in 0 Dateien" 5 || e2e_fail "changing the drive kept the marks"
e2e_keys Up
e2e_wait_for "C:\\FILES\\INBOUND\\*.*" 5 || e2e_fail "Up does not go back to drive C:"
e2e_keys Escape
e2e_wait_for "╔═════════ Bitte Files auswählen: ════════╗" 5 || e2e_fail "Escape does not leave the drive window"
e2e_capture | grep -qF "Bitte Files auswählen:" || e2e_fail "Escape in the drive window closed the selector"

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
