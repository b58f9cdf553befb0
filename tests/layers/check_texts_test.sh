#!/usr/bin/env bash
# The text check must reject German text in a literal outside the text tables
# and accept it in a table, in a comment, on the platform and after a quote in
# a character literal.
set -euo pipefail
check=${1:?check script}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/{platform,low,dialogs}
cat >"$tree/low/texts.h" <<'SRC'
inline constexpr std::string_view WaitText = "Einen Moment bitte";
SRC
cat >"$tree/low/texts.cpp" <<'SRC'
Text GoneText(std::string_view n) { return Text(n) + " ist nicht mehr vorhanden."; }
SRC
cat >"$tree/low/a.cpp" <<'SRC'
// "Bitte Box auswählen:" in a comment
/* "ein Block" */
char q = '"'; const char* ok = "Area "; const char* tag = "\x18 \x19";
SRC
printf 'const char* e = "Zugriff verweigert";\n' >"$tree/platform/p.cpp"
printf 'const char* h = "Hilfe zur Auswahl";\n' >"$tree/dialogs/help.cpp"
bash "$check" "$tree" || { echo "a tree with texts only in tables was rejected" >&2; exit 1; }

reject() {  # file, content
  local probe=$tree/$1
  printf '%s\n' "$2" >"$probe"
  if bash "$check" "$tree" 2>/dev/null; then
    echo "not rejected: $1: $2" >&2
    exit 1
  fi
  rm "$probe"
}
reject low/b.cpp 'WriteAt(1, 2, 3, "Bitte Files auswählen:"_cp);'
reject low/b.cpp 'auto s = "Größe";'
reject low/b.h 'inline constexpr std::string_view kNote = "nicht gefunden";'
reject low/b.cpp "char q = '\"'; auto s = \"wird kopiert\";"
reject low/b.cpp 'auto s = "a\"b wird kopiert";'
reject dialogs/choose.cpp 'auto s = "Bitte Box";'

# Two tables with one name.
printf 'Text WaitText(int seconds);\n' >"$tree/dialogs/texts.h"
if bash "$check" "$tree" 2>/dev/null; then
  echo "not rejected: one name in two text tables" >&2
  exit 1
fi
