#!/usr/bin/env bash
# The real program in a tmux pane on damaged copies of the sample database,
# each in a session of its own: a header without a number, a name tree whose
# root links to itself, an empty marriage file, and a header that promises
# far more individuals than the file holds. Each gives its refusal or its
# report without hanging, the program ends normally with the terminal as it
# was, and the database files are as they were.
#
# usage: damaged_session_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

# Writes the bytes of the printf `format` into `file` at byte `offset`,
# leaving the rest of the file as it is.
put_bytes() {
  local file=$1 offset=$2 format=$3
  printf "$format" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none ||
    fail "cannot write into $file"
}

database_sums() { (cd "$1" && md5sum INDIV2.DAT MARR2.DAT NAME2.DAT); }

# Starts the program on `folder` at the starting-individual menu; notes the
# database's checksums.
start_on() {
  folder=$1
  sums_before=$(database_sums "$folder")
  start_session "$folder"
  wait_for "Where is the PAF database located?"
  keys 1
  wait_at 10 29 "Identify Starting Individual"
}

# Leaves with Esc, checks the end and that the database files are unchanged.
leave_and_check_database() {
  leave_and_check_terminal
  [ "$(database_sums "$folder")" = "$sums_before" ] || fail "the database files in $folder changed"
  stop_session
}

# "Know RIN" with `rin`, shown on the form and accepted.
accept_rin() {
  keys 1
  wait_at 20 1 "Which RIN?"
  keys "$1" Enter
  wait_at 23 1 "RIN = $1  Is this the individual? (Y/N)"
}

blank_field() { printf '%*s' 17 ''; }

# --- A header without a number -------------------------------------------------

copy_sample "$sample" "$work/no-digits"
put_bytes "$work/no-digits/INDIV2.DAT" 1 ' no digits'
start_on "$work/no-digits"
keys 1
wait_at 20 1 "Which RIN?"
keys 1 Enter
wait_at 18 1 "RINs must be between 1 and 0 .  Hit <Enter>"
keys Enter
wait_at 10 29 "Identify Starting Individual"
leave_and_check_database
echo "ok: a header without digits: every RIN refused with the range 1 to 0"

# --- A name tree whose root links to itself ---------------------------------------

copy_sample "$sample" "$work/name-loop"
put_bytes "$work/name-loop/NAME2.DAT" 21 '\001\000'  # entry 1: lower link 1
put_bytes "$work/name-loop/NAME2.DAT" 40 '\001\000'  # and higher link 1
start_on "$work/name-loop"
keys 2
wait_for "F1 - Search   F2 - Quit"
keys -l "nobody"
keys F1
wait_at 23 1 "Name not found in NAME2.DAT.  Hit <Enter>"
keys Enter
wait_at 23 1 "$(printf '%*s' 41 '')"
keys F2
wait_at 23 1 "Are you sure? (Y/N)"
keys y
wait_at 10 29 "Identify Starting Individual"
echo "ok: a looping name tree: the typed surname is not found, and the search goes on"
accept_rin 1
expect_at 3 1 "Surname: Thornby"  # the texts of the entries are still read
keys n
wait_at 10 29 "Identify Starting Individual"
leave_and_check_database
echo "ok: a looping name tree: names are shown, the program ends normally"

# --- An empty marriage file --------------------------------------------------------

copy_sample "$sample" "$work/no-marriages"
: >"$work/no-marriages/MARR2.DAT"
start_on "$work/no-marriages"
accept_rin 1
keys y
wait_at 10 22 " What is the location of the output?"
keys 1
wait_at 2 1 "There are no parents for RIN 1   Hit <Enter>"
keys Enter
wait_at 10 29 "Identify Starting Individual"
ls "$folder" | grep -qi '\.lst$' && fail "list files left behind: $(ls "$folder")"
leave_and_check_database
echo "ok: an empty MARR2.DAT: a RIN with a parents' marriage gets the no-parents report"

# --- A header promising more individuals than the file holds --------------------

copy_sample "$sample" "$work/short-file"
put_bytes "$work/short-file/INDIV2.DAT" 1 '2147483647'
start_on "$work/short-file"
for rin in 1000 2147483647; do
  accept_rin "$rin"
  expect_at 3 10 "$(blank_field)"   # no surname
  expect_at 3 36 "$(blank_field)"   # no given name
  keys y
  wait_at 23 1 "Individual has no parents.  Hit <Enter>"
  keys Enter
  wait_at 10 29 "Identify Starting Individual"
done
echo "ok: RINs past the end of INDIV2.DAT are shown empty and refused as having no parents"
keys 2
wait_for "F1 - Search   F2 - Quit"
keys -l "elin"  # a given name, nobody's surname
keys F1
wait_at 23 1 "No match found.  Hit <Enter>"
keys Enter
wait_at 10 29 "Identify Starting Individual"
leave_and_check_database
echo "ok: a search over a header of 2147483647 RINs ends at the end of the file"
