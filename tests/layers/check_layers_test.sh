#!/usr/bin/env bash
# The include check over a small tree of its own: it fails naming the file
# and line of every include below that reaches a folder its file's folder may
# not include from (or reaches the platform's terminal side from a folder
# without a screen), and no other; with those includes taken out it passes;
# two modules of one folder that include each other fail it; a folder of the
# table missing from the tree fails it too.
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
paf/names.cpp              "platform/files.h"           yes
paf/names.cpp              "driver/help.h"              no
paf/names.cpp              "ui/frame.h"                 no
paf/names.cpp              "names.h"                    yes
paf/names.h                "platform/keys.h"            yes
paf/names.h                "../driver/help.h"           no
paf/names.h                "ancestry/plan.h"            no
ui/windows.cpp             "paf/fields.h"               no
ui/windows.cpp             <driver/help.h>              no
ui/windows.cpp             <vector>                     yes
ui/windows.cpp             "platform/keys.h"            yes
ancestry/walk.cpp          "paf/fields.h"               yes
ancestry/walk.cpp          "ui/frame.h"                 no
ancestry/walk.cpp          "search/form.h"              no
search/search.cpp          "driver/help.h"              no
search/search.cpp          "ancestry/plan.h"            no
search/search.cpp          "ui/frame.h"                 yes
driver/menus.cpp           "search/form.h"              yes
driver/menus.cpp           "ancestry/plan.h"            yes
driver/menus.cpp           "tests/helpers.h"            no
driver/menus.cpp           "gedcom/lines.h"             yes
driver/menus.cpp           "programs/common/shared.h"   no
driver/menus.cpp           "dbwriter/tree.h"            no
driver/menus.cpp           "programs/count/chart.h"     no
platform/screen.cpp        "ui/frame.h"                 no
dbwriter/writer.cpp        "paf/fields.h"               yes
dbwriter/writer.cpp        "gedcom/lines.h"             no
gedcom/import.cpp          "dbwriter/tree.h"            yes
gedcom/import.cpp          "ancestry/plan.h"            no
programs/common/shared.cpp "gedcom/lines.h"             yes
programs/common/shared.cpp "programs/count/chart.h"     no
programs/count/formats.cpp "programs/common/args.h"     yes
programs/count/formats.cpp "ancestry/plan.h"            yes
programs/count/formats.cpp "programs/find/rules.h"      no
programs/count/formats.cpp "ui/frame.h"                 no
programs/count/formats.cpp "search/form.h"              no
programs/count/formats.cpp "driver/help.h"              no
programs/find/rules.cpp    "dbwriter/tree.h"            yes
programs/find/rules.cpp    "ancestry/plan.h"            no
programs/find/rules.cpp    "platform/letter_case.h"     yes
programs/find/rules.cpp    "platform/platform.h"        no
paf/names.cpp              "platform/screen.h"          no
ancestry/walk.cpp          "platform/backend.h"         no
ui/windows.cpp             "platform/platform.h"        yes
'

# Writes the tree with the cases whose third column matches $1; prints
# FILE:LINE HEADER of each include that is not allowed.
write_tree() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree"/{platform,ui,paf,ancestry,search,driver,dbwriter,gedcom} "$tree"/programs/{common,count,find,import,export,mkdb}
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

echo '#include "paf/records.h"' >"$tree/paf/names.cpp"
echo '#include "paf/names.h"' >"$tree/paf/records.cpp"
output=$(bash "$check" "$tree" 2>&1) && fail "passes with paf/names and paf/records including each other"
grep -q 'paf/names and paf/records include each other' <<<"$output" ||
  fail "does not name the two modules that include each other:"$'\n'"$output"
echo "ok: fails naming two modules that include each other"
rm "$tree/paf/records.cpp"

rm -r "$tree/search"
output=$(bash "$check" "$tree" 2>&1) && fail "passes without search/"
grep -q 'search/' <<<"$output" || fail "does not name the missing search/:"$'\n'"$output"
echo "ok: fails naming a folder the tree lacks"
