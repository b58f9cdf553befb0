#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own or
# from a sibling on its own line, or when code outside platform/ includes
# system-interface headers. The layer order is the Layout drawing of the
# README: top line highest, siblings on one line.
# Arguments: the source tree (src/) and the README holding the drawing.
set -uo pipefail
root=${1:?source tree}
readme=${2:-$root/../README.md}

# The drawing: the fenced block after "### Layout"; each line's leading
# "name/" words are one rank.
mapfile -t ranks < <(awk '
  /^### Layout/ { inside = 1; next }
  inside && /^```/ { if (fence) exit; fence = 1; next }
  fence {
    names = ""
    for (i = 1; i <= NF && $i ~ /^[a-z_]+\/$/; ++i) names = names " " substr($i, 1, length($i) - 1)
    if (names != "") print names
  }' "$readme")
if [ ${#ranks[@]} -eq 0 ]; then
  echo "$readme: no Layout drawing found" >&2
  exit 2
fi

# Which directories each layer may include besides its own: every layer on a
# lower line. The program's entry (src/main.cpp) may use them all.
declare -A uses=()
below=""
for ((r = ${#ranks[@]} - 1; r >= 0; --r)); do
  for layer in ${ranks[$r]}; do uses[$layer]="$below"; done
  below="${ranks[$r]} $below"
done
uses[.]="$below"
for dir in "$root"/*/; do
  dir=$(basename "$dir")
  if [[ -z ${uses[$dir]+set} ]]; then
    echo "$dir/ is a directory of the source tree but not in the Layout drawing" >&2
    exit 1
  fi
done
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
