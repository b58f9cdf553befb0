#!/usr/bin/env bash
# The manual page renders without a warning and names what a user looks up.
set -u
export LC_ALL=C.UTF-8
src=$(realpath "$2")
page="$src/doc/keldrin.1"
fail() { echo "FAIL: $*" >&2; exit 1; }
warnings=$(groff -ww -z -man "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warnings: $warnings"
if command -v man >/dev/null; then
  err=$(mktemp)
  trap 'rm -f "$err"' EXIT
  text=$(MANWIDTH=80 man --warnings -l "$page" 2>"$err" </dev/null) || fail "man -l failed"
  [ ! -s "$err" ] || fail "man -l warnings: $(cat "$err")"
else
  text=$(groff -man -Tutf8 "$page" 2>/dev/null | sed 's/.\x08//g')
fi
for want in SYNOPSIS OPTIONS KEYS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES F12 Ctrl-J \
  -AUTO -BLIND -3D -MSG -DEL --check --help --version --hatch --dry-run --desc-from \
  KELDRIN_DRIVES KELDRIN_HOME KELDRIN_ROWS COMSPEC ESCDELAY \
  KELDRIN.CFG KELDRIN.CRU KELDRIN.AUT XPOINT.CFG XPOINT.LOG "0 6 * * *" keldrin-auto.timer; do
  grep -qF -- "$want" <<<"$text" || fail "the page does not show: $want"
done
echo ok
