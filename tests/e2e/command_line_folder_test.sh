#!/usr/bin/env bash
# `kinreach FOLDER` in a tmux pane: the title screen, then at once the
# starting-individual menu over the database in FOLDER (a folder named with
# a blank and in another letter case than on disk), a report to the default
# file, which lands in that folder; a folder without the database stops
# before the screen is taken over.
#
# usage: command_line_folder_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/Family DB"
copy_sample "$sample" "$folder"
mkdir -p "$work/start"

program_args="'$work/family db'"
start_session "$work/start"
wait_at 10 24 "╔════Identify Starting Individual═════╗"
expect_absent "Where is the PAF database located?"
know_rin_accepted 1
wait_for "What is the location of the output?"
keys 3
wait_at 18 15 "Location and name of file: "
keys Enter  # the default: PRINT.DAT in the database folder
wait_for "Generation # 9 is the last generation."
wait_for "Hit <Enter>"
[ -f "$folder/PRINT.DAT" ] || fail "no PRINT.DAT in the database folder: $(ls "$folder")"
[ "$(head -n 1 "$folder/PRINT.DAT")" = "$(printf '%27sThornby, Elin Renée RIN: 1\r' '')" ] ||
  fail "PRINT.DAT begins with: $(head -n 1 "$folder/PRINT.DAT" | cat -A)"
[ -z "$(ls "$work/start")" ] || fail "files appeared where the program started: $(ls "$work/start")"
keys Enter
wait_at 10 24 "╔════Identify Starting Individual═════╗"
leave_and_check_terminal
echo "ok: the folder on the command line: no location menu, the report's default file in that folder"
stop_session

program_args="'$work/start'"
program_stderr="$work/stderr"
start_session "$work/start"
expect_program_end 1
expect_absent "Identify Starting Individual"
[ "$(cat "$program_stderr")" = "kinreach: Cannot open $work/start/INDIV2.DAT: No such file or directory" ] ||
  fail "standard error holds '$(cat "$program_stderr")'"
echo "ok: a folder without the database: status 1 and the message, the screen never taken over"
