#!/usr/bin/env bash
# Long typed lines in the real program: a database folder whose path is 200
# characters long, typed at the database prompt through "4.  Other", and a
# report to a file whose typed name is a 200-character path. Each line
# scrolls within its room with the arrow mark in the room's first cell,
# Backspace takes back a character of a scrolled line, nothing spills past
# column 80 or onto the next row; the report's folder given as the file is
# refused and the name asked again; the report file holds the report; the
# overwrite question for that name stays on its row.
#
# usage: long_paths_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

mark=$'\u25c4'  # the arrow before a line whose start is out of view
shade=$'\u2593'

# A path of exactly `length` characters below `base`: folders of a family
# tree, the last one filled up to the length.
long_path() {
  local base=$1 length=$2 path=$1 part=0
  while [ $((${#path} + 28)) -lt "$length" ]; do
    part=$((part + 1))
    path+=$(printf '/branch-%02d-of-the-family-tree' "$part")
  done
  path+=/
  while [ ${#path} -lt "$length" ]; do path+=x; done
  printf '%s' "$path"
}

database=$(long_path "$work/databases" 200)
report=$(long_path "$work/reports" 200)
[ ${#database} = 200 ] && [ ${#report} = 200 ] || fail "the paths are ${#database} and ${#report} characters long"
copy_sample "$sample" "$database"
mkdir -p "$(dirname "$report")" "$work/start" || fail "cannot make the report's folder"
start_session "$work/start"

# --- The database folder --------------------------------------------------

wait_for "Where is the PAF database located?"
keys 4
wait_at 18 25 "Location of PAF database: "
keys -l "${database}q"
# The room is columns 51 to 79: the mark, then the last 28 characters.
wait_at 18 51 "$mark${database: -27}q"
expect_at 18 80 "$shade"
expect_at 19 1 "$(printf "$shade%.0s" {1..80})"
keys BSpace
wait_at 18 51 "$mark${database: -28}"
keys Enter
wait_at 10 29 "Identify Starting Individual"
echo "ok: a 200-character database folder typed, scrolled in its room, Backspace on the scrolled line"

# --- The report file ------------------------------------------------------

# A long name as typed followed by `rest` as row 18 shows it from column
# 15: the whole line in the 66 columns to 80, the name's end behind the mark.
question_of_long_name() {
  printf '%s' "$mark${1: -$((66 - ${#2} - 1))}$2"
}

report_to_long_name() {
  local folder_first=${1:-}
  know_rin_accepted 1
  wait_for "What is the location of the output?"
  keys 3
  wait_at 18 15 "Location and name of file: "
  if [ -n "$folder_first" ]; then
    keys -l "$(dirname "$report")"
    keys Enter
    wait_at 18 15 "$(question_of_long_name "$(dirname "$report")" " is a folder, not a file.  Hit <Enter>")"
    expect_at 19 1 "Place1: "
    keys Enter
    wait_at 18 15 "Location and name of file: "
  fi
  keys -l "$report"
  # The room is columns 42 to 79: the mark, then the last 37 characters.
  wait_at 18 42 "$mark${report: -37}"
  expect_at 18 80 " "
  keys Enter
}

report_to_long_name folder-first
wait_for "Generation # 9 is the last generation."
wait_for "Hit <Enter>"
expected=$(sample_rin_one_report)
[ -f "$report" ] || fail "no report file under the 200-character name: $(ls -R "$work/reports")"
[ "$(cat "$report")" = "$expected" ] ||
  fail "the report file differs: $(diff <(echo "$expected") "$report" | cat -A)"
[ -f "$database/KR01.LST" ] || fail "the list files are not in the 200-character database folder"
keys Enter
wait_at 10 29 "Identify Starting Individual"
ls "$database" | grep -qi '\.lst$' && fail "list files left behind: $(ls "$database")"
echo "ok: the report's folder refused as the file; the report written to a file under a 200-character name, from the database in a 200-character folder"

# --- The overwrite question for that name ---------------------------------

report_to_long_name
wait_at 18 15 "$(question_of_long_name "$report" " already exists.  Overwrite it? (Y/N) ")"
expect_at 19 1 "Place1: "
before=$(md5sum <"$report")
keys n
wait_at 10 29 "Identify Starting Individual"
[ "$(md5sum <"$report")" = "$before" ] || fail "the report file changed after No"
echo "ok: the overwrite question with the long name on one row, No keeps the file"

leave_and_check_terminal
echo "ok: the program ends and gives the terminal back"
