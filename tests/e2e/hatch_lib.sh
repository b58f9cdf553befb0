# Checks of the files a hatch leaves, shared by the hatch scripts.
# Sourced after lib.sh; the scripts set day0/day1 to the dates a log line may carry.

# CRC-32 of a file in upper-case hex, from the trailer gzip writes.
crc32() { gzip -c "$1" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' \n' | tr a-f A-F; }

# The single file of a directory matching a pattern, in FOUND.
FOUND=
only_file() {
  local matches=("$1"/$2)
  [ ${#matches[@]} = 1 ] && [ -e "${matches[0]}" ] || e2e_fail "not one $2 in $1: $(ls "$1")"
  FOUND=${matches[0]}
}

# The file holds exactly these lines, each ended by CR LF; the clock stamps of
# a Path or EDA line and the date of a log line are compared as STAMP and DATE,
# the unique part of a message id (UTC stamp and random hex) as ID.
expect_lines() {
  local file=$1 want="$E2E_DIR/want" got="$E2E_DIR/got"
  shift
  printf '%s\r\n' "$@" >"$want"
  sed -E "s/ @[0-9]{8}\.[0-9]{6} / @STAMP /; s/^EDA: [0-9]{14}W\+0/EDA: STAMPW+0/; s/^(MID: P[^.@]*)\.[0-9]{14}\.[0-9A-F]{8}@/\1.ID@/; s/^($day0|$day1) /DATE /" \
    "$file" >"$got"
  cmp -s "$want" "$got" || {
    diff <(cat -A "$want") <(cat -A "$got") >&2
    e2e_fail "unexpected contents of $file"
  }
}

ff() { printf "%$1s" | tr ' ' '\377'; } # n bytes 255
