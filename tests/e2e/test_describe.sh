#!/usr/bin/env bash
# The description editor in the real program on the demo installation, with
# the real archivers of demo/KELDRIN.CRU: FILE_ID.DIZ imported and written
# back into the ZIP, and the message of a VIEW command that does not run.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_need unzip zip

e2e_scratch "$E2E_SRC/demo"
zipfile="$SCRATCH/FILES/INBOUND/KDRDEMO.ZIP"
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list"

# Fido-Box (one description line), the archive with its FILE_ID.DIZ.
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 10 || e2e_fail "no file selector"
e2e_type K
e2e_keys Enter
e2e_wait_for "Bitte Beschreibung fuer KDRDEMO.ZIP eingeben:" 10 || e2e_fail "no description editor"
e2e_wait_for "- FILE_ID.DIZ -" 10 || e2e_fail "the probe sees no FILE_ID.DIZ"
e2e_keys M-i
e2e_wait_for "Zeile 1: keldrin-Demo 1.0 Ein kleines Beispielarchiv fuer d" 10 ||
  e2e_fail "Alt-I imported nothing"

# Alt-W writes the whole description back, in lines of 45 characters.
text="keldrin-Demo 1.0 Ein kleines Beispielarchiv fuer die Demo-Installation von keldrin. Die Beschreibung kommt aus FILE_ID.DIZ."
expected=$(for ((i = 0; i < ${#text}; i += 45)); do printf '%s\r\n' "${text:i:45}"; done | od -c)
e2e_keys M-w
written=
for ((i = 0; i < 100; i++)); do
  written=$(unzip -p "$zipfile" FILE_ID.DIZ 2>/dev/null | od -c)
  [ "$written" = "$expected" ] && break
  sleep 0.1
done
[ "$written" = "$expected" ] || e2e_fail "FILE_ID.DIZ not written back: $(unzip -p "$zipfile" FILE_ID.DIZ | cat -A)"
unzip -p "$zipfile" DEMO.TXT >/dev/null || e2e_fail "the other file of the archive is gone"
# The probe that follows the write-back lists the archive once more; its
# listing goes when it is read.
for ((i = 0; i < 100; i++)); do
  [ -z "$(ls "$SCRATCH/POINT/TMP")" ] && break
  sleep 0.1
done
[ -z "$(ls "$SCRATCH/POINT/TMP")" ] || e2e_fail "scratch files left: $(ls "$SCRATCH/POINT/TMP")"

e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 10 || e2e_fail "no closing prompt"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"

# A VIEW command that cannot run: the message stands for three seconds.
sed -i 's/^VIEW unzip -l %A/VIEW no-such-lister -l %A/' "$SCRATCH/KELDRIN.CRU"
e2e_start -s 80x25
e2e_wait_for "Bitte Box auswählen:" 10 || e2e_fail "no box list on the second start"
e2e_keys Enter
e2e_wait_for "Bitte Files auswählen:" 10 || e2e_fail "no file selector"
e2e_type K
e2e_keys Enter
e2e_wait_for "- VIEW-Command des Packers falsch !!" 5 || e2e_fail "no message for the VIEW command"
e2e_wait_gone "- VIEW-Command des Packers falsch !!" 6 || e2e_fail "the message stays"
e2e_wait_for "Bitte Beschreibung fuer KDRDEMO.ZIP eingeben:" 5 || e2e_fail "no editor after the message"
e2e_capture | grep -qF -- "- FILE_ID.DIZ -" && e2e_fail "FILE_ID.DIZ shown without a listing"
e2e_keys Escape
e2e_wait_for "Noch ein paar Files hatchen" 10 || e2e_fail "no closing prompt"
e2e_keys Escape
e2e_wait_exit 10 || e2e_fail "no end"
[ "$E2E_RC" = 0 ] || e2e_fail "exit code $E2E_RC"
e2e_restored || e2e_fail "terminal not restored"
echo "PASS"
