#!/usr/bin/env bash
# The include check over a small tree of its own: it fails naming the file
# and line of every include below that reaches a folder above or beside its
# file's, and no other; with those includes taken out it passes; a folder of
# the order missing from the tree fails it too.
#
# usage: check_layers_test.sh CHECK-LAYERS-SCRIPT
set -uo pipefail

check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# file                include                 allowed
cases='
paf/names.cpp         "platform/screen.h"     yes
paf/names.cpp         "driver/menus.h"        no
paf/names.cpp         "names.h"               yes
paf/names.h           "platform/screen.h"     yes
paf/names.h           "../driver/menus.h"     no
ui/windows.cpp        "paf/names.h"           no
ui/windows.cpp        <driver/menus.h>        no
ui/windows.cpp        <vector>                yes
search/search.cpp     "driver/menus.h"        no
search/search.cpp     "ui/windows.h"          yes
driver/menus.cpp      "search/search.h"       yes
driver/menus.cpp      "tests/helpers.h"       no
platform/screen.cpp   "ui/windows.h"          no
tools/import.cpp      "paf/names.h"           yes
tools/import.cpp      "tools/import.h"        yes
tools/import.cpp      "ui/windows.h"          no
tools/import.cpp      "search/search.h"       no
tools/import.cpp      "driver/menus.h"        no
'

# Writes the tree with the cases whose third column matches $1; prints
# FILE:LINE HEADER of each include that is not allowed.
write_tree() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree"/{platform,ui,paf,search,driver,tools}
  local file header allowed
  while read -r file header allowed; do
    [ -n "$file" ] && [[ "$allowed" =~ $1 ]] || continue
    echo "#include $header" >>"$tree/$file"
    [ "$allowed" = no ] && echo "$file:$(wc -l <"$tree/$file") $header"
  done <<<"$cases"
}

expected=$(write_tree 'yes|no' | sort)
output=$(bash "$check" "$tree" 2>&1)
status=$?
[ $status = 1 ] || fail "exit status $status over includes that are not allowed:"$'\n'"$output"
named=$(grep -oE '^[^ :]+:[0-9]+:' <<<"$output" | sed 's/:$//' | sort)
[ "$named" = "$(cut -d' ' -f1 <<<"$expected")" ] ||
  fail "named"$'\n'"$named"$'\n'"where these are not allowed"$'\n'"$expected"
while read -r place header; do
  header=${header:1:-1}
  grep -qF "$place: includes $header" <<<"$output" || fail "$place is not named with $header:"$'\n'"$output"
done <<<"$expected"
echo "ok: fails naming each include that is not allowed, and only those"

write_tree yes >/dev/null
output=$(bash "$check" "$tree" 2>&1) || fail "fails with only allowed includes:"$'\n'"$output"
echo "ok: passes with only allowed includes"

rm -r "$tree/search"
output=$(bash "$check" "$tree" 2>&1) && fail "passes without search/"
grep -q 'search/' <<<"$output" || fail "does not name the missing search/:"$'\n'"$output"
echo "ok: fails naming a folder the tree lacks"
