#!/usr/bin/env bash
# The include check must reject an upward include, a sibling include, a system
# header above the platform and a directory the drawing does not name, and
# accept a tree that only looks down.
set -euo pipefail
check=${1:?check script}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/src/{platform,tui,low,left,right,top}
cat >"$tree/README.md" <<'DRAWING'
### Layout

```
top/                   the entry's layer
left/      right/      siblings
low/                   below both
tui/
platform/
```
DRAWING
printf '#include <unistd.h>\n' >"$tree/src/platform/p.cpp"
printf '#include "platform/p.h"\n#include <string>\n' >"$tree/src/tui/t.cpp"
printf '#include "low/l.h"\n#include "tui/t.h"\n' >"$tree/src/left/a.cpp"
printf '#include "left/a.h"\n#include "right/r.h"\n#include "platform/p.h"\n' >"$tree/src/top/a.cpp"
printf '#include "top/a.h"\n' >"$tree/src/main.cpp"
bash "$check" "$tree/src" "$tree/README.md" || { echo "a downward tree was rejected" >&2; exit 1; }

reject() {  # file, content
  local probe=$tree/src/$1
  mkdir -p "$(dirname "$probe")"
  printf '%s\n' "$2" >"$probe"
  if bash "$check" "$tree/src" "$tree/README.md" 2>/dev/null; then
    echo "not rejected: $1: $2" >&2
    exit 1
  fi
  rm -r "$probe"
}
reject tui/up.cpp '#include "low/config.h"'
reject low/up.h '#  include "top/program.h"'
reject left/side.cpp '#include "right/r.h"'
reject right/side.cpp '#include "left/a.h"'
reject platform/up.cpp '#include "tui/screen.h"'
reject low/sys.cpp '#include <sys/stat.h>'
reject tui/curses.cpp '#include <ncurses.h>'
reject extra/x.cpp '#include "platform/platform.h"'
echo ok
