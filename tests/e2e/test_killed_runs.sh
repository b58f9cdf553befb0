#!/usr/bin/env bash
# Runs killed at a random moment (kill -9 of -AUTO runs and of interactive
# hatches with COPY=TRUE) leave the outbound and AUTOEXEC directories whole:
# every name that held a file still holds a complete one, every order attaches
# a file that exists, and after the next start no temporary file is left.
# KELDRIN_KILL_RUNS kills of each kind (40 by default; 250 for a thorough run),
# KELDRIN_KILL_SEED repeats the moments of a failed run.
set -u
export LC_ALL=C.UTF-8
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/aut_lib.sh"
e2e_init "$1" "$2"
e2e_scratch "$E2E_SRC/demo"
runs=${KELDRIN_KILL_RUNS:-40}
seed=${KELDRIN_KILL_SEED:-$$}
RANDOM=$seed
out_dir="$SCRATCH/POINT/OUTBOUND"
exec_dir="$SCRATCH/POINT/AUTOEXEC"
entries=40
ref="$E2E_DIR/ref"
mkdir -p "$ref" "$SCRATCH/FILES/AUTO"

fail() { e2e_fail "$* (kill $kind $k of $runs, seed $seed)"; }

keldrin() {
  (cd "$SCRATCH" && exec env KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' "$E2E_BIN" "$@")
}
# Standard input at its end: a plain start cleans up and stops at its first key wait.
next_start() { keldrin </dev/null >/dev/null 2>&1; }

ms_now() { date +%s%3N; }
# Starts a run, kills it with SIGKILL after a random part of `span` milliseconds.
kill_run() {
  local input=$1 span=$2
  shift 2
  (cd "$SCRATCH" && exec env KELDRIN_DRIVES="C=$SCRATCH" KELDRIN_HOME='C:\' "$E2E_BIN" "$@" \
    <"$input" >/dev/null 2>&1) &
  local pid=$! wait_ms=$(((RANDOM * 32768 + RANDOM) % span))
  sleep "$((wait_ms / 1000)).$(printf %03d $((wait_ms % 1000)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# The host file a DOS path of the scratch drive names (the tree is upper case).
host_of() {
  local dos=${1%$'\r'}
  dos=${dos#C:\\}
  printf '%s/%s' "$SCRATCH" "${dos//\\//}"
}

# A TIC file as the program writes it, with the time of its Path line taken out.
tic_form() { sed -s 's/ @[0-9.]* / @ /' "$@"; }

# Reads a text file of CR LF lines into `lines`; false when its end is cut.
read_lines() {
  local line=
  lines=()
  while IFS= read -r line; do
    [[ $line == *$'\r' ]] || return 1
    lines+=("${line%$'\r'}")
  done <"$1"
  [ -z "$line" ]
}

check_tree() {
  local left f target
  left=$(find "$SCRATCH" -name '*.$$$')
  [ -z "$left" ] || fail "temporary file left: $left"
  # Every order is whole and attaches a file that exists.
  for f in "$exec_dir"/*; do
    [ -e "$f" ] || continue
    read_lines "$f" || fail "order cut short: $(basename "$f")"
    target=
    for line in "${lines[@]}"; do [[ $line == "Datei:      "* ]] && target=${line#Datei:      }; done
    [ -n "$target" ] || fail "order without a Datei line: $(basename "$f")"
    [ -f "$(host_of "$target")" ] || fail "order $(basename "$f") attaches the missing $target"
  done
  # Every TIC file is whole; one of an interactive hatch names a whole copy.
  for f in "$out_dir"/*.TIC; do
    [ -e "$f" ] || continue
    read_lines "$f" && [[ ${lines[-1]} == "Pw "* ]] || fail "TIC file cut short: $(basename "$f")"
    if [[ " ${lines[*]} " == *" File BIG.DAT "* ]]; then
      cmp -s "$out_dir/BIG.DAT" "$SCRATCH/FILES/INBOUND/BIG.DAT" ||
        fail "the copy named by $(basename "$f") is not whole"
    fi
  done
  # Each automatic entry still has its TIC file and both orders, whole.
  if ! tic_form "${auto_tics[@]}" 2>/dev/null | cmp -s - "$ref/tics" ||
    ! cat "${auto_orders[@]}" 2>/dev/null | cmp -s - "$ref/orders"; then
    for ((i = 1; i <= entries; i++)); do
      tic_form "$out_dir/TKUT$i.TIC" 2>/dev/null | cmp -s - "$ref/TKUT$i.TIC" ||
        fail "TKUT$i.TIC missing or not whole"
      cmp -s "$exec_dir/maUT$i.MSG" "$ref/maUT$i.MSG" || fail "maUT$i.MSG missing or not whole"
      cmp -s "$exec_dir/mbAUT$i.msg" "$ref/mbAUT$i.msg" || fail "mbAUT$i.msg missing or not whole"
    done
  fi
  if [ -f "$SCRATCH/POINT/KELDRIN.LOG" ]; then
    read_lines "$SCRATCH/POINT/KELDRIN.LOG" || fail "KELDRIN.LOG cut short"
  fi
}

# The automatic entries, sent once in full: what every later state must keep.
for ((i = 1; i <= entries; i++)); do
  echo "Datei $i" >"$SCRATCH/FILES/AUTO/F$i.DAT"
  aut_record "Fido-Box@2:999/99" 7 "DEMOUTIL" K "C:\\FILES\\AUTO\\F$i.DAT" "UT$i" 0 254
done >"$SCRATCH/KELDRIN.AUT"
started=$(ms_now)
keldrin -AUTO </dev/null >/dev/null 2>&1 || e2e_fail "the first automatic run failed"
auto_ms=$(($(ms_now) - started + 5))
auto_tics=() auto_orders=()
for ((i = 1; i <= entries; i++)); do
  auto_tics+=("$out_dir/TKUT$i.TIC")
  auto_orders+=("$exec_dir/maUT$i.MSG" "$exec_dir/mbAUT$i.msg")
  tic_form "$out_dir/TKUT$i.TIC" >"$ref/TKUT$i.TIC"
  cp "$exec_dir/maUT$i.MSG" "$exec_dir/mbAUT$i.msg" "$ref/"
done
tic_form "${auto_tics[@]}" >"$ref/tics"
cat "${auto_orders[@]}" >"$ref/orders"

# An interactive hatch of a file large enough that kills fall into its CRC and
# copy, the only file in the inbound directory.
rm -f "$SCRATCH/FILES/INBOUND/"*
head -c $((24 << 20)) /dev/urandom >"$SCRATCH/FILES/INBOUND/BIG.DAT"
printf '\rBIG\rGross\r\r\r' >"$E2E_DIR/keys"
started=$(ms_now)
keldrin <"$E2E_DIR/keys" >/dev/null 2>&1
hatch_ms=$(($(ms_now) - started + 5))
[ -f "$out_dir/BIG.DAT" ] || e2e_fail "the interactive hatch left no copy"
k=0 kind=none
check_tree

for ((k = 1; k <= runs; k++)); do
  kind=-AUTO
  kill_run /dev/null "$auto_ms" -AUTO
  next_start
  check_tree
  kind=hatch
  kill_run "$E2E_DIR/keys" "$hatch_ms"
  next_start
  check_tree
  # Each hatch adds a TIC file and two orders; the next kill starts from few.
  find "$out_dir" -name 'TK*.TIC' ! -name 'TKUT*' -delete
  find "$exec_dir" -type f ! -name '*UT*' -delete
done
echo "$runs kills of each kind, seed $seed: every file whole"
