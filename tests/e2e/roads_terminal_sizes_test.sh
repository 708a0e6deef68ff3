#!/usr/bin/env bash
# The real program in tmux panes of other sizes than 80 x 25: in a larger
# window the screen stands centred, the margin round it blank in the
# terminal's own colours, and the mouse's cells are counted from the
# screen's corner; in a window too small the program shows a notice wrapped
# to the window's width, takes no keys, and once the window is large enough
# carries on with the whole screen drawn again; the same when the window
# shrinks in the middle of a run and grows again.
#
# usage: roads_terminal_sizes_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"

shade_row=$(printf '▓%.0s' {1..80})

# Nothing on the pane outside the screen. In the rows of the screen the
# margin on the left is blanks in the terminal's default colours: no colour
# is set before them. (tmux reports blank cells at a row's end, and whole
# blank rows, without their colours.)
expect_margin_blank() {
  local row line screen_row
  for ((row = 1; row <= rows; row++)); do
    line=$(pane_row "$row")
    if ((row < top || row >= top + 25)); then
      [ -z "$(tr -d ' ' <<<"$line")" ] || fail "row $row outside the screen shows '$line'"
      continue
    fi
    [ -z "$(text_at "$row" 1 $((left - 1)) | tr -d ' ')" ] || fail "row $row left of the screen shows '$line'"
    [ -z "$(text_at "$row" $((left + 80)) $((columns - left - 79)) | tr -d ' ')" ] ||
      fail "row $row right of the screen shows '$line'"
  done
  ((left > 1)) || return 0
  local margin
  margin=$(printf "%$((left - 1))s" '')
  while IFS= read -r screen_row; do
    # Back to the default colours after the row above, in whichever form.
    while [[ "$screen_row" == $'\e['@(39|49|0|)m* ]]; do screen_row=${screen_row#$'\e['*m}; done
    [ -n "$screen_row" ] || continue  # a row the terminal erased whole comes back as nothing
    [[ "$screen_row" == "$margin"$'\e['* ]] ||
      fail "the margin left of the screen is not blank in the default colours: $(cat -v <<<"$screen_row")"
  done < <(tmux_ capture-pane -p -e -t e2e | sed -n "${top},$((top + 24))p")
}

expect_title_screen() {
  screen_wait_at 11 20 "╔═ Where is the PAF database located? ═╗"
  screen_expect_at 1 1 "$shade_row"
  screen_expect_at 6 34 " * Kinreach * "
  screen_expect_at 7 31 " *     for     * "
  screen_expect_at 8 25 " Personal Ancestral File (tm) "
  screen_expect_at 24 1 "$shade_row"
}

expect_starting_menu() {
  screen_wait_at 10 24 "╔════Identify Starting Individual═════╗"
  screen_expect_at 14 24 "║ 4.  Return to System                ║"
  screen_expect_at 15 24 "╚═════════════════════════════════════╝"
}

# Waits until the pane shows `lines` (one per line) from its top, and
# nothing else.
expect_notice() {
  local lines=$1 deadline=$((SECONDS + timeout_seconds)) shown
  while [ $SECONDS -lt $deadline ]; do
    shown=$(screen_text | sed 's/ *$//')
    shown=${shown%"${shown##*[! $'\n']}"}
    [ "$shown" = "$lines" ] && return 0
    sleep "$poll_seconds"
  done
  echo "--- the pane shows:" >&2
  screen_text >&2
  fail "the pane does not show the notice alone:"$'\n'"$lines"
}

notice_70x20="Kinreach needs a window of at least 80 × 24; this one is 70 × 20.
Enlarge it, or press Ctrl+C to quit."

# --- A larger window ------------------------------------------------------

set_pane_size 120 40
start_session "$folder" $columns $rows
expect_title_screen
expect_margin_blank
echo "ok: 120 x 40: the title screen centred, the margin blank in the terminal's colours"

# The wheel turned with the pointer in the margin, off the menu's lines;
# then a click on the line "4.  Other", at its cell of the pane.
wait_highlighted "1.  A:"
mouse_row=1 mouse_column=1
wheel_down
wait_highlighted "2.  B:"
wheel_down
wait_highlighted "3.  C:\PAF\DATA"
wheel_down
wait_highlighted "4.  Other"
wheel_up
wait_highlighted "3.  C:\PAF\DATA"
mouse_row=$((15 + top - 1)) mouse_column=$((30 + left - 1))
left_click
screen_wait_at 18 25 "Location of PAF database: "
keys -l "$folder"
keys Enter
expect_starting_menu
expect_margin_blank
echo "ok: 120 x 40: the wheel in the margin and a click on the line's cell of the pane; the next menu in its place"

set_pane_size 70 20
resize_session $columns $rows
expect_notice "$notice_70x20"
keys 4  # not taken while the screen cannot be shown
set_pane_size 120 40
resize_session $columns $rows
expect_starting_menu
expect_margin_blank
echo "ok: shrunk to 70 x 20 the notice alone; grown again the menu is drawn again, the key typed meanwhile dropped"

set_pane_size 100 30
resize_session $columns $rows
expect_starting_menu
expect_margin_blank
keys 3
screen_wait_at 1 34 "Help Screen"
screen_wait_at 24 33 "Hit <Enter>"
expect_margin_blank
keys Enter
expect_starting_menu
leave_and_check_terminal
echo "ok: 100 x 30: centred again after the resize; the program carries on and ends"
stop_session

# An 8-colour terminal has 64 colour pairs, one fewer than the screen's
# colours and the terminal's own would need together; the margin keeps the
# terminal's colours there too.
pane_term=xterm
set_pane_size 120 40
start_session "$folder" $columns $rows
expect_title_screen
expect_margin_blank
keys 1
expect_starting_menu
leave_and_check_terminal
echo "ok: 120 x 40 with TERM=xterm (8 colours, 64 pairs): centred, the margin in the terminal's colours"
stop_session
pane_term=tmux-256color

# --- Windows too small from the start ---------------------------------------

# Each size, and the notice's lines ("\n" between them).
while IFS='|' read -r columns rows lines; do
  start_session "$folder" "$columns" "$rows"
  expect_notice "${lines//\\n/$'\n'}"
  echo "ok: $columns x $rows: the notice alone, wrapped at blanks to the window's width"
  stop_session
done <<'SIZES'
80|23|Kinreach needs a window of at least 80 × 24; this one is 80 × 23. Enlarge it, or\npress Ctrl+C to quit.
40|24|Kinreach needs a window of at least\n80 × 24; this one is 40 × 24. Enlarge\nit, or press Ctrl+C to quit.
SIZES

# How often the program has asked the terminal for a window of `size`
# (rows;columns), in the pane's output.
resize_requests() { grep -aoF $'\e[8;'"$1"'t' "$pane_output_log" | wc -l; }

pane_output_log="$work/pane-output"
set_pane_size 70 20
start_session "$folder" $columns $rows
expect_notice "$notice_70x20"
expect_absent "Where is the PAF database located?"
[ "$(resize_requests '25;80')" = 1 ] || fail "asked $(resize_requests '25;80') times for an 80 x 25 window, not once"
keys 4  # "Other" would ask for a folder; a key here is dropped
set_pane_size 60 20
resize_session $columns $rows
expect_notice "Kinreach needs a window of at least 80 × 24; this one is
60 × 20. Enlarge it, or press Ctrl+C to quit."
[ "$(grep -aoF $'\e[8;' "$pane_output_log" | wc -l)" = 1 ] || fail "asked again for a larger window after a shrink"
set_pane_size 80 25
resize_session $columns $rows
expect_title_screen
expect_absent "Kinreach needs a window"
expect_absent "Location of PAF database:"
echo "ok: 70 x 20 at the start: asked once for 80 x 25, then the notice; at 80 x 25 the whole title screen and menu"

keys 1
expect_starting_menu
know_rin_accepted 1
wait_at 10 22 " What is the location of the output?"
keys 1
wait_at 11 20 "Generation # 9 is the last generation."
wait_for "Hit <Enter>"
keys Enter
expect_starting_menu
# Not leave_and_check_terminal: the pane left its first size while the
# program had the alternate screen, and tmux (3.2 on, its issue 3510) then
# carries some of that screen's full-width rows into the shell's screen.
keys Escape
expect_program_end 0
echo "ok: 80 x 25 after the resize: a whole report, then Esc ends the program"
