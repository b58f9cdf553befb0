#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own, or
# from a sibling layer it does not build on, or when code outside platform/
# includes system-interface headers. Argument: the source tree (src/).
set -uo pipefail
root=${1:?source tree}

# Which directories each layer may include besides its own.
declare -A uses=(
  [platform]=""
  [tui]="platform"
  [app]="tui platform"
  [output]="app tui platform"
  [describe]="app tui platform"
  [autosend]="output describe app tui platform"
  [program]="autosend output describe app tui platform"
  [.]="program autosend output describe app tui platform"
)
system_headers='^(unistd|fcntl|termios|dirent|poll|signal|dlfcn|pwd|grp|curses|ncurses|ncursesw/.*|term|sys/.*)\.h$'

status=0
cd "$root" || exit 2
while IFS= read -r file; do
  layer=$(dirname "$file")
  layer=${layer#./}
  layer=${layer%%/*}
  if [[ -z ${uses[$layer]+set} ]]; then
    echo "$file: directory '$layer' is not a known layer" >&2
    status=1
    continue
  fi
  allowed=" $layer ${uses[$layer]} "
  while IFS= read -r line; do
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]]; then
      target=${BASH_REMATCH[1]}
      if [[ $allowed != *" $target "* ]]; then
        echo "$file: $layer must not include $target/ ($line)" >&2
        status=1
      fi
    elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
      header=${BASH_REMATCH[1]}
      if [[ $layer != platform && $header =~ $system_headers ]]; then
        echo "$file: only platform/ may include <$header>" >&2
        status=1
      fi
    fi
  done <"$file"
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||; s|^\([^/]*\)$|./\1|' | sort)
exit $status
