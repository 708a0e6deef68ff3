#!/usr/bin/env bash
# The three menus of the real program in a tmux pane, each worked by the
# arrow keys and Enter, by the mouse wheel and by the left button, with the
# highlight read back from the pane's colours and each choice proved by the
# road it takes: the database typed under "Other", the search form, the help
# screen, the RIN question, a report to the default file in the database
# folder, "Cancel" and Esc in the output-destination menu (back to the
# starting-individual menu), and "4" to end.
#
# usage: roads_menus_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"
mkdir -p "$work/start"
start_session "$work/start"

# The starting-individual menu alone on a cleared screen: its frame on rows
# 10 to 15 from column 24, nothing above or below it.
expect_starting_menu() {
  wait_at 10 24 "╔════Identify Starting Individual═════╗"
  expect_at 11 24 "║ 1.  Know RIN                        ║"
  expect_at 12 24 "║ 2.  Do not know RIN                 ║"
  expect_at 13 24 "║ 3.  Help screen                     ║"
  expect_at 14 24 "║ 4.  Return to System                ║"
  expect_at 15 24 "╚═════════════════════════════════════╝"
  local row
  for row in 1 2 3 4 5 6 7 8 9 16 17 18 19 20 21 22 23 24 25; do
    [ -z "$(pane_row "$row" | tr -d ' ')" ] || fail "row $row is not blank under the menu: '$(pane_row "$row")'"
  done
  wait_highlighted "1.  Know RIN"
}

expect_output_menu() {
  wait_at 10 20 "╔═ What is the location of the output?═╗"
  expect_at 11 20 "║ 1.  Screen only                      ║"
  expect_at 14 20 "║ 4.  Cancel                           ║"
  wait_highlighted "1.  Screen only"
}

# "Which RIN" answered with `rin` and the individual accepted.
accept_rin() {
  wait_at 20 1 "Which RIN?"
  keys -l "$1"
  keys Enter
  wait_at 23 1 "RIN = $1  Is this the individual? (Y/N)"
  keys y
}

# --- Database location, by the arrow keys ---------------------------------

wait_at 11 20 "╔═ Where is the PAF database located? ═╗"
wait_highlighted "1.  A:"
keys Down
wait_highlighted "2.  B:"
keys Up Up  # no line above the first
wait_highlighted "1.  A:"
keys Down Down Down Down  # and none below the last
wait_highlighted "4.  Other"
keys Enter
wait_at 18 25 "Location of PAF database: "
keys -l "$folder"  # a folder typed without a final separator
keys Enter
expect_starting_menu
echo "ok: database-location menu by Up, Down and Enter; the folder typed under Other"

# --- Starting individual, by the arrow keys -------------------------------

keys Down Down Up
wait_highlighted "2.  Do not know RIN"
keys Enter
wait_at 1 31 "Individual Search"
keys F2
wait_at 23 1 "Are you sure? (Y/N)"
keys y
expect_starting_menu
echo "ok: Down, Up and Enter choose the second line: the search form"

# --- Starting individual, by the wheel and the left button ----------------

# The wheel turned with the pointer above the menus moves the highlight
# alone; a click chooses the line it lands on.
mouse_row=3
wheel_down
wait_highlighted "2.  Do not know RIN"
wheel_down
wait_highlighted "3.  Help screen"
wheel_down
wait_highlighted "4.  Return to System"
wheel_up
wait_highlighted "3.  Help screen"
keys Enter
wait_at 1 34 "Help Screen"
keys Enter
expect_starting_menu
echo "ok: one wheel step moves the highlight one line; Enter takes the help screen"

wheel_up  # no line above the first
mouse_row=11
left_click
accept_rin 2
echo "ok: the left button on the first line chooses it: the RIN question"

# --- Output destination, by the wheel and the left button -----------------

expect_output_menu
expect_at 1 31 "Individual Search"  # over the form of the individual
wheel_down
wait_highlighted "2.  Printer and Screen"
wheel_down
wait_highlighted "3.  File and Screen"
mouse_row=13
left_click
wait_at 18 15 "Location and name of file: "
keys Enter  # no name: PRINT.DAT in the database folder
wait_at 14 1 "Hit <Enter>"
wait_at 1 26 "Thornby, Oskar Daniel RIN: 2"
[ -f "$folder/PRINT.DAT" ] || fail "no PRINT.DAT in the database folder: $(ls "$folder")"
[ "$(head -n 1 "$folder/PRINT.DAT")" = "$(printf '%26sThornby, Oskar Daniel RIN: 2\r' '')" ] ||
  fail "PRINT.DAT begins with: $(head -n 1 "$folder/PRINT.DAT" | cat -A)"
[ "$(wc -l <"$folder/PRINT.DAT")" = 12 ] || fail "PRINT.DAT holds $(wc -l <"$folder/PRINT.DAT") lines"
[ -z "$(ls "$work/start")" ] || fail "files appeared where the program started: $(ls "$work/start")"
keys Enter
expect_starting_menu
echo "ok: the wheel and the left button choose File and Screen; no name gives PRINT.DAT in the database folder"

# --- Output destination: Cancel and Esc go back, no count begun ----------

printed_before=$(md5sum <"$folder/PRINT.DAT")
for leave_by in "Down Down Down Enter" "Escape"; do
  keys 1
  accept_rin 1
  expect_output_menu
  # shellcheck disable=SC2086  # one key name per word
  keys $leave_by
  expect_starting_menu
  expect_absent "Generation #"
  expect_absent "Hit <Enter>"
  [ "$(md5sum <"$folder/PRINT.DAT")" = "$printed_before" ] || fail "'$leave_by' wrote into PRINT.DAT"
  [ "$(ls "$folder" | wc -l)" = 4 ] || fail "'$leave_by' left files: $(ls "$folder")"
  echo "ok: '$leave_by' in the output-destination menu goes back to the starting-individual menu, no count"
done

# --- The end by the last line's key ---------------------------------------

keys 4
expect_program_end 0
expect_absent "Identify Starting Individual"
echo "ok: '4' ends the program with status 0 and the terminal as it was"
