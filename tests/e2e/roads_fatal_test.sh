#!/usr/bin/env bash
# The fatal stops of the real program in a tmux pane, each in a session of
# its own: no database in the chosen folder, a FIFO in place of its
# individual file, a printer whose spooler fails,
# and a report file in a folder that does not exist. Each ends the program with status
# 1 and one line on standard error that names the failure, with the
# terminal given back as it was.
#
# usage: roads_fatal_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

program_stderr="$work/stderr"

# Checks the end after a fatal stop: status 1, the terminal as it was, the
# program's screen gone, and `message` as the whole of standard error.
expect_fatal_stop() {
  local message=$1
  expect_program_end 1
  expect_absent "Identify Starting Individual"
  expect_absent "Where is the PAF database located?"
  [ "$(cat "$program_stderr")" = "kinreach: $message" ] ||
    fail "standard error holds '$(cat "$program_stderr")', not 'kinreach: $message'"
}

# From the database-location menu ("1.  A:", the folder the program started
# in) to the output-destination menu with RIN 1 accepted.
to_output_menu() {
  wait_for "Where is the PAF database located?"
  keys 1
  wait_at 10 29 "Identify Starting Individual"
  know_rin_accepted 1
  wait_at 10 22 " What is the location of the output?"
}

# --- No database in the folder ------------------------------------------------

empty="$work/empty"
mkdir -p "$empty"
empty=$(realpath "$empty")  # as the program names it
start_session "$empty"
wait_for "Where is the PAF database located?"
keys 1
expect_fatal_stop "Cannot open A:INDIV2.DAT ($empty/INDIV2.DAT): No such file or directory"
[ -z "$(ls "$empty")" ] || fail "files appeared in the empty folder: $(ls "$empty")"
echo "ok: no INDIV2.DAT: status 1, the message on standard error, the terminal as it was"
stop_session

# --- A FIFO for INDIV2.DAT -------------------------------------------------------

fifo="$work/fifo"
mkdir -p "$fifo"
fifo=$(realpath "$fifo")
mkfifo "$fifo/INDIV2.DAT"
start_session "$fifo"
wait_for "Where is the PAF database located?"
keys 1
expect_fatal_stop "Cannot open A:INDIV2.DAT ($fifo/INDIV2.DAT): not a regular file"
echo "ok: a FIFO for INDIV2.DAT: refused at once, not waited on"
stop_session

# --- A printer that fails ------------------------------------------------------

folder="$work/database"
copy_sample "$sample" "$folder"
mkdir -p "$work/bin"
printf '#!/bin/sh\ncat >/dev/null\nexit 3\n' >"$work/bin/lpr"
chmod +x "$work/bin/lpr"
pane_path_prefix="$work/bin"
start_session "$folder"
to_output_menu
keys 2
expect_fatal_stop "Printer failure: lpr ended with status 3"
expect_no_list_files "$folder"
echo "ok: lpr ending with status 3: status 1, the failure on standard error, no list file left"
stop_session
pane_path_prefix=

# --- A report file that cannot be created ------------------------------------

folder="$work/database2"
copy_sample "$sample" "$folder"
folder=$(realpath "$folder")
start_session "$folder"
to_output_menu
keys 3
wait_at 18 15 "Location and name of file: "
keys -l "nowhere/report.txt"
keys Enter
expect_fatal_stop "Cannot create nowhere/report.txt ($folder/nowhere/report.txt): No such file or directory"
[ ! -e "$folder/nowhere" ] || fail "the folder 'nowhere' was made"
echo "ok: a report file in a folder that does not exist: status 1, the failure on standard error"
