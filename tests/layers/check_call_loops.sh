#!/usr/bin/env bash
# Fails when source files call each other in a loop: file A uses a symbol
# defined in file B and B, directly or through others, one defined in A. The
# calls are read from the object files of the subsystem libraries, so a call
# through a header counts for the source file that defines it.
# Arguments: the static libraries (libkd_*.a).
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 libkd_x.a..." >&2; exit 2; }
command -v nm >/dev/null || { echo "nm (binutils) is missing" >&2; exit 2; }

# "object defined|used symbol" lines; an object is named lib/member.
for lib in "$@"; do
  name=$(basename "$lib" .a)
  name=${name#lib}
  nm -A --defined-only -g "$lib" 2>/dev/null | awk -v lib="$name" '
    NF >= 3 && $(NF - 1) ~ /^[TDBRV]$/ { split($1, p, ":"); print lib "/" p[2], "def", $NF }'
  nm -A -u "$lib" 2>/dev/null | awk -v lib="$name" '
    NF >= 2 { split($1, p, ":"); print lib "/" p[2], "use", $NF }'
done | awk '
  $2 == "def" { if (!($3 in owner)) owner[$3] = $1; files[$1] = 1; next }
  { use[++n] = $1; sym[n] = $3; files[$1] = 1 }
  END {
    for (i = 1; i <= n; ++i) {
      s = sym[i]
      if ((s in owner) && owner[s] != use[i]) {
        edge[use[i], owner[s]] = 1
        why[use[i], owner[s]] = s
      }
    }
    count = 0
    for (f in files) name[++count] = f
    # Reachability (Warshall) over the few hundred files.
    for (k = 1; k <= count; ++k)
      for (i = 1; i <= count; ++i)
        if ((name[i], name[k]) in edge)
          for (j = 1; j <= count; ++j)
            if ((name[k], name[j]) in edge) edge[name[i], name[j]] = 1
    # Files that reach each other form one loop; each loop is named once.
    status = 0
    for (i = 1; i <= count; ++i) {
      if (name[i] in done) continue
      loop = ""
      for (j = i + 1; j <= count; ++j)
        if (((name[i], name[j]) in edge) && ((name[j], name[i]) in edge)) {
          loop = loop " " name[j]
          done[name[j]] = 1
        }
      if (loop != "") {
        printf "these files call each other in a loop: %s%s\n", name[i], loop > "/dev/stderr"
        status = 1
      }
    }
    exit status
  }'
