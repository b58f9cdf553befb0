# shellcheck shell=bash
# KELDRIN.AUT records made by hand, for the scripts that run -AUTO.

# A text field: its length byte, the text and zeros up to its room.
aut_text() { printf '%b' "\\x$(printf %02x "${#1}")"; printf '%s' "$1"; head -c $(($2 - ${#1})) /dev/zero; }
aut_byte() { printf '%b' "\\x$(printf %02x "$1")"; }
# One 466-byte record: box, point, area, kind, path, tic name, directory (0/1),
# weekdays (254: every day).
aut_record() {
  aut_text "$1" 31; aut_text "" 31; aut_text "$2" 5; aut_text "" 80; aut_text "$3" 31
  head -c 4 /dev/zero; printf '%s' "$4"; aut_text "$5" 255; aut_text "$6" 12
  head -c 4 /dev/zero; aut_byte "$7"; aut_byte "$8"; aut_byte 0; aut_byte 0; aut_byte 0
}
