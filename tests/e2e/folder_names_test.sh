#!/usr/bin/env bash
# A database folder named in letters code page 437 lacks (Øvre/日本), in a
# tmux pane: typed at the location prompt, where each such letter shows as
# the code page's small square; a count whose list files and default report
# file go into that folder and are named on the screen the same way; and the
# folder given on the command line.
#
# usage: folder_names_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

mark=$'\u25c4'       # the arrow before a line whose start is out of view
stand_in=$'\u25a0'  # the small square, for a letter the screen lacks
folder="$work/Øvre/日本"
shown_folder="$work/${stand_in}vre/${stand_in}${stand_in}"
copy_sample "$sample" "$folder"
mkdir -p "$work/start"

# The end of `text` as a room of `width` cells shows it: the whole text when
# it fits, else the mark and the end.
end_that_fits() {
  local text=$1 width=$2
  if [ ${#text} -le "$width" ]; then printf '%s' "$text"; else printf '%s' "$mark${text: -$((width - 1))}"; fi
}

start_session "$work/start"
wait_for "Where is the PAF database located?"
keys 4
wait_at 18 25 "Location of PAF database: "
keys -l "$folder"
wait_at 18 51 "$(end_that_fits "$shown_folder" 29)"
keys Enter
wait_at 10 24 "╔════Identify Starting Individual═════╗"
echo "ok: the folder typed at the location prompt, its letters outside code page 437 shown as a square"

report_to_the_default_file() {
  know_rin_accepted 1
  wait_for "What is the location of the output?"
  keys 3
  wait_at 18 15 "Location and name of file: "
  keys Enter
}

report_to_the_default_file
wait_for "Generation # 9 is the last generation."
wait_for "Hit <Enter>"
[ -f "$folder/KR01.LST" ] || fail "no list files in the database folder: $(ls -A "$folder")"
[ "$(cat "$folder/PRINT.DAT")" = "$(sample_rin_one_report)" ] || fail "PRINT.DAT in the database folder differs"
keys Enter
wait_at 10 24 "╔════Identify Starting Individual═════╗"
expect_no_list_files "$folder"
[ ! -e "$folder/.kinreach.lock" ] || fail "the lock file is left in the database folder"
echo "ok: the count's list files, its lock and the default report file in that folder, and gone after"

report_to_the_default_file
question=" already exists.  Overwrite it? (Y/N) "
wait_at 18 15 "$(end_that_fits "$shown_folder/PRINT.DAT" $((66 - ${#question})))$question"
keys n
wait_at 10 24 "╔════Identify Starting Individual═════╗"
leave_and_check_terminal
echo "ok: the overwrite question names the report file with the square for each such letter"
stop_session

program_args="'$folder'"
start_session "$work/start"
wait_at 10 24 "╔════Identify Starting Individual═════╗"
expect_absent "Where is the PAF database located?"
leave_and_check_terminal
echo "ok: the folder given on the command line opens at once"
