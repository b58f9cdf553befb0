#!/usr/bin/env bash
# The systemd units of contrib/: valid unit files, and the service's command,
# run as the unit states it on a point tree at the documented place, sends
# the automatic entries and ends non-zero when one had to be skipped.
set -u
# shellcheck source=tests/e2e/tree_lib.sh
. "$(dirname "$0")/tree_lib.sh"
service="$src/contrib/keldrin-auto.service"
timer="$src/contrib/keldrin-auto.timer"

# The binary the unit names is not installed here: the copy names the built one.
units="$dir/units"
mkdir "$units"
sed "s|^ExecStart=keldrin |ExecStart=$bin |" "$service" >"$units/keldrin-auto.service"
cp "$timer" "$units/"
if command -v systemd-analyze >/dev/null; then
  msg=$(cd "$units" && systemd-analyze verify --man=no ./keldrin-auto.service ./keldrin-auto.timer 2>&1) ||
    fail "systemd-analyze verify: $msg"
  [ -z "$msg" ] || fail "systemd-analyze verify warns: $msg"
else
  for f in "$units"/*; do
    bad=$(grep -vnE '^(#.*|\[(Unit|Service|Timer|Install)\]|[A-Za-z]+=.*|)$' "$f") && fail "$f: $bad"
  done
fi
grep -q '^OnCalendar=' "$timer" || fail "timer has no schedule"

# The service's settings with %h as a scratch home.
home="$dir/home"
value() { sed -n "s/^$1=//p" "$service" | sed "s|%h|$home|g"; }
env_line=$(value Environment)
workdir=$(value WorkingDirectory)
exec_line=$(value ExecStart)
[ "${exec_line%% *}" = keldrin ] || fail "ExecStart does not call keldrin: $exec_line"
read -ra args <<<"${exec_line#keldrin}"

# The demo as a point tree at ~/point, keldrin's own files in ~/point/keldrin.
mkdir -p "$home"
cp -r "$src/demo" "$home/point"
mkdir -p "$workdir"
for f in KELDRIN.CFG KELDRIN.CRU KDRMAUS.GPT KDRMAUS.PPT MAUSKRIT.DAT; do mv "$home/point/$f" "$workdir/"; done
aut_record "Fido-Box@2:999/99" 7 "DEMOUTIL" K 'C:\FILES\INBOUND\KDRDEMO.ZIP' UT1 0 254 >"$workdir/KELDRIN.AUT"
run() { (cd "$workdir" && env -i PATH="$PATH" HOME="$home" "$env_line" timeout 30 "$bin" "${args[@]}" </dev/null); }
out=$(run) || fail "the service's command ended with $?: $out"
[ "$out" = $'KDRDEMO.ZIP wird nach 2:999/99 gehatcht...\nFertig...' ] || fail "the run printed: $out"
[ -f "$home/point/POINT/OUTBOUND/TKUT1.TIC" ] || fail "no TIC file"

# An entry whose box is gone: the others are still sent, the exit code says it.
aut_record "Alte-Box@2:999/1" 1 "DEMOUTIL" K 'C:\FILES\INBOUND\LIESMICH.TXT' UT2 0 254 >>"$workdir/KELDRIN.AUT"
rm "$home/point/POINT/OUTBOUND/TKUT1.TIC"
out=$(run)
rc=$?
[ "$rc" = 1 ] || fail "exit code $rc after a skipped entry: $out"
[ -f "$home/point/POINT/OUTBOUND/TKUT1.TIC" ] || fail "the good entry was not sent"

# The README's cron line on the same tree, there at /srv/point.
cron=$(grep -m1 '^    0 6 \* \* \*' "$src/README.md" | sed -E 's/^ +([^ ]+ +){5}//')
[ -n "$cron" ] || fail "no cron line in the README"
cron=${cron//\/srv\/point/$home\/point}
cron=${cron//keldrin -AUTO/$bin -AUTO}
rm "$home/point/POINT/OUTBOUND/TKUT1.TIC"
(cd / && env -i PATH="$PATH" HOME="$home" sh -c "$cron" </dev/null)
rc=$?
[ "$rc" = 1 ] || fail "the cron line ended with $rc"
[ -f "$home/point/POINT/OUTBOUND/TKUT1.TIC" ] || fail "the cron line sent nothing"
grep -qx 'Box Alte-Box@2:999/1 fehlt in CFG, übersprungen' "$home/keldrin-auto.log" ||
  fail "the cron line logged: $(cat "$home/keldrin-auto.log")"
echo ok
