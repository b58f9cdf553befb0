#!/usr/bin/env bash
# The systemd units and the crontab lines of the README and the manual page,
# after either install: cmake --install (prefix /usr/local) and the package
# (prefix /usr, the way cpack installs it), each into a scratch root. The
# units are valid; the installed service names the installed program and,
# run as the unit states it on a point tree at the documented place, sends
# the automatic entries and ends non-zero when one had to be skipped. The
# crontab lines, run with nothing but what cron and the lines themselves set,
# find the program and send; a configuration message ends them with its code.
set -u
# shellcheck source=tests/e2e/tree_lib.sh
. "$(dirname "$0")/tree_lib.sh"
build=$(build_dir)
timer="$src/contrib/keldrin-auto.timer"

for prefix in /usr/local /usr; do
  DESTDIR="$dir/root$prefix" cmake --install "$build" --prefix "$prefix" >"$dir/log" 2>&1 ||
    fail "install to $prefix: $(cat "$dir/log")"
done

# The demo as a point tree at ~/point, keldrin's own files in ~/point/keldrin.
home="$dir/home"
fresh_tree() {
  rm -rf "$home"
  mkdir -p "$home/point/keldrin"
  cp -r "$src/demo/." "$home/point/"
  for f in KELDRIN.CFG KELDRIN.CRU KDRMAUS.GPT KDRMAUS.PPT MAUSKRIT.DAT; do
    mv "$home/point/$f" "$home/point/keldrin/"
  done
  aut_record "Fido-Box@2:999/99" 7 "DEMOUTIL" K 'C:\FILES\INBOUND\KDRDEMO.ZIP' UT1 0 254 \
    >"$home/point/keldrin/KELDRIN.AUT"
  # An entry whose box is gone: the others are still sent, the exit code says it.
  aut_record "Alte-Box@2:999/1" 1 "DEMOUTIL" K 'C:\FILES\INBOUND\LIESMICH.TXT' UT2 0 254 \
    >>"$home/point/keldrin/KELDRIN.AUT"
}
sent() { [ -f "$home/point/POINT/OUTBOUND/TKUT1.TIC" ]; }

for prefix in /usr/local /usr; do
  root="$dir/root$prefix"
  service="$root$prefix/share/doc/keldrin/contrib/keldrin-auto.service"
  value() { sed -n "s/^$1=//p" "$service" | sed "s|%h|$home|g"; }
  exec_line=$(value ExecStart)
  program=${exec_line%% *}
  [ "$program" = "$prefix/bin/keldrin" ] || fail "the service of $prefix runs $exec_line"
  [ -x "$root$program" ] || fail "$program is not what the installation put there"

  # Valid units, with the program where this scratch root holds it.
  units="$dir/units$prefix"
  mkdir -p "$units"
  sed "s|^ExecStart=$program |ExecStart=$root$program |" "$service" >"$units/keldrin-auto.service"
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

  # The service's command as the unit states it, %h a scratch home.
  fresh_tree
  read -ra args <<<"${exec_line#"$program"}"
  out=$(cd "$(value WorkingDirectory)" &&
    env -i PATH=/usr/bin:/bin HOME="$home" "$(value Environment)" timeout 30 "$root$program" "${args[@]}" </dev/null)
  rc=$?
  [ "$rc" = 1 ] || fail "the service of $prefix ended with $rc after a skipped entry: $out"
  [ "$(head -1 <<<"$out")" = "KDRDEMO.ZIP wird nach 2:999/99 gehatcht..." ] || fail "the run printed: $out"
  sent || fail "the service of $prefix sent nothing"
done
grep -q '^OnCalendar=' "$timer" || fail "timer has no schedule"

# A crontab's lines: NAME=value lines set the environment, the schedule
# line's command runs in /bin/sh with cron's own environment beside them.
# Every PATH entry is looked up below the scratch root of an install.
run_crontab() { # text root
  local text=$1 root=$2 line cmd="" path=/usr/bin:/bin envs=() mapped="" entry
  while IFS= read -r line; do
    case $line in
      PATH=*) path=${line#PATH=} ;;
      [A-Za-z_]*=*) envs+=("$line") ;;
      "0 6 "*) cmd=$(sed -E 's/^([^ ]+ +){5}//' <<<"$line") ;;
    esac
  done <<<"$text"
  [ -n "$cmd" ] || fail "no schedule line in: $text"
  IFS=: read -ra entries <<<"$path"
  for entry in "${entries[@]}"; do mapped+="${mapped:+:}$root$entry"; done
  cmd=${cmd//\/srv\/point/$home\/point}
  (cd / && env -i HOME="$home" LOGNAME=keldrin SHELL=/bin/sh PATH="$mapped" "${envs[@]}" /bin/sh -c "$cmd" </dev/null)
}
readme=$(grep -B1 -m1 '^    0 6 \* \* \*' "$src/README.md" | sed 's/^    //')
manual=$(MANWIDTH=250 man -l "$src/doc/keldrin.1" 2>/dev/null </dev/null | col -b |
  grep -B1 -m1 '0 6 \* \* \*' | sed 's/^[[:space:]]*//')
[ -n "$manual" ] || fail "no crontab lines in the manual page"
grep -q '^PATH=' <<<"$readme" || fail "the README's crontab sets no PATH: $readme"
for source in README manual; do
  text=$readme
  [ $source = manual ] && text=$manual
  for prefix in /usr/local /usr; do
    fresh_tree
    run_crontab "$text" "$dir/root$prefix" >"$dir/cron.out" 2>&1
    rc=$?
    [ "$rc" = 1 ] || fail "the $source's crontab after the install to $prefix ended with $rc: $(cat "$dir/cron.out" "$home/keldrin-auto.log" 2>/dev/null)"
    sent || fail "the $source's crontab after the install to $prefix sent nothing"
    # The README's line writes a log, the manual's leaves the output to cron's mail.
    logged=$(cat "$dir/cron.out" "$home/keldrin-auto.log" 2>/dev/null)
    grep -qx 'Box Alte-Box@2:999/1 fehlt in CFG, übersprungen' <<<"$logged" ||
      fail "the $source's crontab logged: $logged"
  done
done

# Nothing sent for a configuration message: the code tells cron and systemd.
fresh_tree
rm "$home/point/POINT/XPOINT.CFG"
run_crontab "$readme" "$dir/root/usr/local"
rc=$?
[ "$rc" = 46 ] || fail "the cron line without XPOINT.CFG ended with $rc"
grep -qx 'XPOINT.CFG nicht gefunden...' "$home/keldrin-auto.log" ||
  fail "the cron line logged: $(cat "$home/keldrin-auto.log")"
sent && fail "sent without XPOINT.CFG"
echo ok
