#!/usr/bin/env bash
# The mouse pointer in the menus of the real program: moving it onto a line
# makes that line the highlighted one, a click chooses the line under the
# pointer, a click off the lines changes nothing, and the wheel still moves
# the highlight a line a step. Run in an 80 x 25 pane and in a 120 x 40 pane,
# where the screen stands centred and the pointer's cells are counted from
# its corner; with KINREACH_E2E_ROWS=24 in an 80 x 24 pane alone.
#
# usage: menu_pointer_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"

# The pointer at a cell of the 80 x 25 screen, as the pane counts it.
point_at() {
  mouse_row=$(($1 + top - 1))
  mouse_column=$(($2 + left - 1))
  mouse_report 35 M  # motion with no button held
}
click_at() {
  mouse_row=$(($1 + top - 1))
  mouse_column=$(($2 + left - 1))
  left_click
}

run_menus() {
  set_pane_size "$1" "$2"
  start_session "$folder" "$columns" "$rows"

  # The database-location menu: lines on rows 12 to 15, inside the frame on
  # columns 21 to 58.
  screen_wait_at 11 20 "╔═ Where is the PAF database located? ═╗"
  wait_highlighted "1.  A:"
  local row line
  for row in 13 14 15 12; do
    point_at "$row" 40
    line=$(text_at $((row + top - 1)) $((22 + left - 1)) 15)
    wait_highlighted "${line%"${line##*[! ]}"}"
  done
  point_at 14 40
  wait_highlighted "3.  C:\\PAF\\DATA"
  click_at 14 20  # on the frame
  click_at 16 40  # on the bottom edge
  click_at 20 40  # below the menu
  point_at 3 40   # off the lines the highlight stays
  sleep 0.3
  wait_highlighted "3.  C:\\PAF\\DATA"
  click_at 12 58  # the last column inside the frame, on "1.  A:"
  screen_wait_at 10 24 "╔════Identify Starting Individual═════╗"
  echo "ok: $columns x $rows: the location menu follows the pointer; a click on a line chooses it, off the lines nothing"

  # The starting-individual menu, every line clicked; lines on rows 11 to 14.
  click_at 13 30
  screen_wait_at 1 34 "Help Screen"
  keys Enter
  screen_wait_at 10 24 "╔════Identify Starting Individual═════╗"
  click_at 12 61
  screen_wait_at 1 31 "Individual Search"
  keys F2
  screen_wait_at 23 1 "Are you sure? (Y/N)"
  keys y
  screen_wait_at 10 24 "╔════Identify Starting Individual═════╗"
  click_at 11 25
  screen_wait_at 20 1 "Which RIN?"
  keys -l 1
  keys Enter
  screen_wait_at 23 1 "RIN = 1  Is this the individual? (Y/N)"
  keys y

  # The output-destination menu: the wheel with the pointer above it, then
  # a click on "4.  Cancel", which goes back to the starting-individual menu.
  screen_wait_at 10 20 "╔═ What is the location of the output?═╗"
  point_at 3 40
  wheel_down
  wait_highlighted "2.  Printer and Screen"
  wheel_down
  wait_highlighted "3.  File and Screen"
  click_at 14 40
  screen_wait_at 10 24 "╔════Identify Starting Individual═════╗"
  expect_absent "Generation #"
  click_at 14 40  # "4.  Return to System"
  expect_program_end 0
  echo "ok: $columns x $rows: every line of the starting-individual menu by a click; the wheel and a click in the output menu"
  stop_session
}

run_menus 80 "$default_rows"
if [ "$default_rows" = 25 ]; then run_menus 120 40; fi
