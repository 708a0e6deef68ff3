#!/usr/bin/env bash
# Checks one manual page: groff formats it without a warning, its title and
# NAME line agree with its file name (the NAME line is what whatis and apropos
# index), it has the sections a command's page needs, and, given the program,
# every option that `PROGRAM --help` prints is an entry of its OPTIONS.
#
# usage: manual_page_test.sh PAGE [PROGRAM]
set -uo pipefail

page=$1
program=${2:-}
skip_status=77

fail() {
  echo "FAIL: $page: $*" >&2
  exit 1
}

for tool in groff lexgrog; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $skip_status
  fi
done

name=$(basename "$page" .1)
export LC_ALL=C.UTF-8

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"

title=$(grep -m1 '^\.TH ' "$page")
read -r _ title_name title_section _ <<<"$title"
[ "$title_name" = "${name^^}" ] && [ "$title_section" = 1 ] ||
  fail "title line '$title' does not name ${name^^} in section 1"

whatis=$(lexgrog "$page" 2>&1) || fail "no whatis entry can be read from the NAME section: $whatis"
[[ "$whatis" == *"\"$name - "?* ]] || fail "the NAME section does not begin with '$name - ': $whatis"

text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" "SEE ALSO"; do
  grep -qx "$section" <<<"$text" || fail "no $section section"
done
echo "ok: formats cleanly, title, NAME line and sections"

[ -n "$program" ] || exit 0
help=$("$program" --help) || fail "$program --help failed"
options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[ -n "$options" ] || fail "$program --help names no option"
entries=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$text" | grep -oE -- '^ +--[a-z][a-z-]*' | tr -d ' ' | sort -u)
missing=$(comm -23 <(echo "$options") <(echo "$entries"))
[ -z "$missing" ] || fail "options of $program --help without an OPTIONS entry: $missing"
echo "ok: every option of $program --help has an OPTIONS entry"
