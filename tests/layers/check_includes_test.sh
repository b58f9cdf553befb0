#!/usr/bin/env bash
# The include check must reject an upward include, a sibling include and a
# system header above the platform, and accept a tree that only looks down.
set -euo pipefail
check=${1:?check script}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/{platform,tui,app,output,describe,autosend,program}
printf '#include <unistd.h>\n' >"$tree/platform/p.cpp"
printf '#include "platform/p.h"\n#include <string>\n' >"$tree/tui/t.cpp"
printf '#include "output/o.h"\n#include "describe/d.h"\n' >"$tree/autosend/a.cpp"
printf '#include "program/program.h"\n' >"$tree/main.cpp"
bash "$check" "$tree" || { echo "a downward tree was rejected" >&2; exit 1; }

reject() {  # file, content
  local probe=$tree/$1
  mkdir -p "$(dirname "$probe")"
  printf '%s\n' "$2" >"$probe"
  if bash "$check" "$tree" 2>/dev/null; then
    echo "not rejected: $1: $2" >&2
    exit 1
  fi
  rm -r "$probe"
}
reject tui/up.cpp '#include "app/config.h"'
reject app/up.h '#  include "program/program.h"'
reject output/side.cpp '#include "describe/desceditor.h"'
reject platform/up.cpp '#include "tui/screen.h"'
reject app/sys.cpp '#include <sys/stat.h>'
reject tui/curses.cpp '#include <ncurses.h>'
reject extra/x.cpp '#include "platform/platform.h"'
echo ok
