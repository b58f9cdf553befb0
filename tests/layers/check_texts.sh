#!/usr/bin/env bash
# Fails when a source file outside the text tables holds a string literal that
# reads like German text: a lower-case letter, a blank and a letter, or an
# umlaut or sharp s. Each layer keeps its texts in <layer>/texts.{h,cpp}; the
# help screens are the dialogs layer's help table. The platform is exempt (its
# own messages come from the host), as are the format keywords listed below.
# Argument: the source tree (src/).
set -uo pipefail
root=${1:?source tree}
cd "$root" || exit 2

# Literals of file formats and command lines that are no texts (none so far:
# the keywords end in a blank or a colon, which the pattern does not take).
allowed=(
)

mapfile -t files < <(find . \( -name '*.cpp' -o -name '*.h' \) ! -path './platform/*' \
  ! -name texts.h ! -name texts.cpp ! -path './dialogs/help.cpp' | sed 's|^\./||' | sort)
[ ${#files[@]} -gt 0 ] || { echo "$root: no sources" >&2; exit 2; }

status=0
ALLOWED=$(printf '%s\n' "${allowed[@]+"${allowed[@]}"}") perl -CSD -e '
  use strict;
  use utf8;
  my %allowed = map { $_ => 1 } grep { length } split /\n/, $ENV{ALLOWED};
  my $status = 0;
  for my $file (@ARGV) {
    open(my $fh, "<:encoding(UTF-8)", $file) or die "$file: $!";
    local $/;
    my $src = <$fh>;
    close $fh;
    my $line = 1;
    # One pass over comments, character literals and string literals, so that
    # a quote inside a comment or a character literal opens no literal.
    while ($src =~ m{\G(?:(//[^\n]*)|(/\*.*?\*/)|(\x27(?:\\.|[^\x27\\\n])*\x27)|("(?:\\.|[^"\\\n])*")|([^/"\x27]+|.))}gs) {
      my ($piece, $literal) = ($&, $4);
      if (defined $literal) {
        my $text = substr($literal, 1, -1);
        if ($text =~ /[a-zäöüß] [A-Za-zÄÖÜäöüß]|[äöüÄÖÜß]/ && !$allowed{$text}) {
          print STDERR "$file:$line: text outside the text tables: $literal\n";
          $status = 1;
        }
      }
      $line += ($piece =~ tr/\n//);
    }
  }
  exit $status;
' "${files[@]}" || status=1

# The tables share one namespace: a name in two of them would be two
# different definitions of one inline variable or function.
mapfile -t tables < <(find . -name texts.h | sort)
if [ ${#tables[@]} -gt 0 ]; then
  dups=$(grep -ohE '\b[A-Z][A-Za-z0-9]*Text\b *(\[\])? *[=(]' "${tables[@]}" |
    sed -E 's/ *(\[\])? *[=(]$//' | sort -u |
    while read -r name; do
      [ "$(grep -lE "\b$name *(\[\])? *[=(]" "${tables[@]}" | wc -l)" -gt 1 ] && echo "$name"
    done)
  if [ -n "$dups" ]; then
    echo "names in more than one text table: $dups" >&2
    status=1
  fi
fi
exit $status
