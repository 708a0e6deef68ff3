#!/usr/bin/env bash
# The real program in tmux panes of other sizes than 80 x 25: in a larger
# window the screen stands at the top left with nothing beyond column 80 or
# row 25; in a window too small the program shows a one-line notice, takes
# no keys, and once the window is large enough carries on with the whole
# screen drawn again; the same when the window shrinks in the middle of a
# run and grows again.
#
# usage: roads_terminal_sizes_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"

shade_row=$(printf '▓%.0s' {1..80})
notice_small="Kinreach needs a window of at least 80 x 25; this one is 70x20."

# Nothing on the pane right of column 80 or below row 25.
expect_nothing_beyond_screen() {
  local columns=$1 rows=$2 row
  for ((row = 1; row <= 25; row++)); do
    [ -z "$(text_at "$row" 81 $((columns - 80)) | tr -d ' ')" ] ||
      fail "row $row shows '$(text_at "$row" 81 $((columns - 80)))' beyond column 80"
  done
  for ((row = 26; row <= rows; row++)); do
    [ -z "$(pane_row "$row" | tr -d ' ')" ] || fail "row $row below the screen shows '$(pane_row "$row")'"
  done
}

expect_title_screen() {
  wait_at 11 20 "╔═ Where is the PAF database located? ═╗"
  expect_at 1 1 "$shade_row"
  expect_at 6 34 " * Kinreach * "
  expect_at 7 31 " *     for     * "
  expect_at 8 25 " Personal Ancestral File (tm) "
  expect_at 24 1 "$shade_row"
}

expect_starting_menu() {
  wait_at 10 24 "╔════Identify Starting Individual═════╗"
  expect_at 14 24 "║ 4.  Return to System                ║"
  expect_at 15 24 "╚═════════════════════════════════════╝"
}

# --- A larger window ------------------------------------------------------

start_session "$folder" 100 30
expect_title_screen
expect_nothing_beyond_screen 100 30
echo "ok: 100 x 30: the title screen at the top left, nothing beyond column 80 or row 25"

wait_highlighted "1.  A:"
wheel_down
wait_highlighted "2.  B:"
wheel_down
wait_highlighted "3.  C:\PAF\DATA"
wheel_down
wait_highlighted "4.  Other"
wheel_down  # no line below the last
left_click
wait_at 18 25 "Location of PAF database: "
keys -l "$folder"
keys Enter
expect_starting_menu
expect_nothing_beyond_screen 100 30
echo "ok: 100 x 30: the database-location menu by the wheel and the left button; the next menu in its place"

resize_session 70 20
wait_at 1 1 "$notice_small"
[ -z "$(screen_text | sed 1d | tr -d ' \n')" ] || fail "the small window shows more than the notice"
keys 4  # not taken while the screen cannot be shown
resize_session 100 30
expect_starting_menu
expect_nothing_beyond_screen 100 30
echo "ok: shrunk to 70 x 20 the notice alone; grown again the menu is drawn again, the key typed meanwhile dropped"

keys 3
wait_at 1 34 "Help Screen"
wait_at 24 33 "Hit <Enter>"
expect_nothing_beyond_screen 100 30
keys Enter
expect_starting_menu
leave_and_check_terminal
echo "ok: 100 x 30: the program carries on and ends"
stop_session

# --- A window too small from the start ------------------------------------

start_session "$folder" 70 20
wait_at 1 1 "$notice_small"
[ -z "$(screen_text | sed 1d | tr -d ' \n')" ] || fail "the small window shows more than the notice"
expect_absent "Where is the PAF database located?"
keys 4  # "Other" would ask for a folder; a key here is dropped
resize_session 80 25
expect_title_screen
expect_absent "Kinreach needs a window"
expect_absent "Location of PAF database:"
echo "ok: 70 x 20 at the start: the notice; at 80 x 25 the whole title screen and menu"

keys 1
expect_starting_menu
keys 1
wait_at 20 1 "Which RIN?"
keys 1 Enter
wait_at 23 1 "RIN = 1  Is this the individual? (Y/N)"
keys y
wait_at 10 22 " What is the location of the output?"
keys 1
wait_at 11 20 "Generation # 9 is the last generation."
keys Enter
expect_starting_menu
# Not leave_and_check_terminal: the pane left its first size while the
# program had the alternate screen, and tmux (3.2 on, its issue 3510) then
# carries some of that screen's full-width rows into the shell's screen.
keys Escape
expect_program_end 0
echo "ok: 80 x 25 after the resize: a whole report, then Esc ends the program"
