#!/usr/bin/env bash
# --help and --version print their text and end without touching any file,
# even where no installation exists.
set -u
export LC_ALL=C.UTF-8
bin=$(realpath "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
out=$(KELDRIN_DRIVES="C=$dir" "$bin" --version </dev/null) || { echo "FAIL: exit code"; exit 1; }
[ "$out" = "keldrin 1.0" ] || { echo "FAIL: version text: $out"; exit 1; }
out=$(KELDRIN_DRIVES="C=$dir" "$bin" --help </dev/null) || { echo "FAIL: exit code"; exit 1; }
grep -q "^Aufruf: keldrin" <<<"$out" || { echo "FAIL: usage text: $out"; exit 1; }
grep -q "Ankündigungen" <<<"$out" || { echo "FAIL: umlauts not UTF-8"; exit 1; }
[ -z "$(ls -A "$dir")" ] || { echo "FAIL: files written: $(ls -A "$dir")"; exit 1; }
# Anything else in the tail is a normal start: here the missing configuration.
out=$(KELDRIN_DRIVES="C=$dir" "$bin" --help -AUTO </dev/null)
[ "$out" = "File KELDRIN.CFG nicht vorhanden..." ] || { echo "FAIL: mixed tail: $out"; exit 1; }
echo "ok"
