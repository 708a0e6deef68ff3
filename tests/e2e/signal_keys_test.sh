#!/usr/bin/env bash
# Ctrl+C, Ctrl+Z and SIGTSTP in the real program, in a tmux pane whose
# shell has job control, as a user's shell has. Ctrl+C ends the program at
# every kind of wait: a menu, a typed line, the search form, the middle of
# a long count (which reads no keys), the notice of a window too small, and
# after a stop and fg. Each time the status is 130, the terminal settings
# are those from before, the pane's modes are the shell's, and no list file
# is left. Ctrl+Z and SIGTSTP give the terminal back while the program is
# stopped; fg takes it again, with the screen drawn again whole for the
# window's size then and the mouse reported again at a menu. Keys typed
# during a count do not answer the report's final prompt.
#
# usage: signal_keys_test.sh KINREACH SAMPLE_FOLDER KINREACH_MKDB
set -uo pipefail

mkdb=$(realpath "$3")
pane_job_control=1
source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

copy_sample "$sample" "$work/sample"
generations=24
write_pedigree "$mkdb" "$work/pedigree" $generations

# --- Where the program waits ---------------------------------------------------

at_start_menu() {
  wait_for "Where is the PAF database located?"
  keys 1
  wait_highlighted "1.  Know RIN"
}
at_rin_line() {
  at_start_menu
  keys 1
  wait_at 20 1 "Which RIN?"
  keys 1 2
  wait_at 20 1 "Which RIN? 12"
}
at_search_form() {
  at_start_menu
  keys 2
  wait_for "F1 - Search   F2 - Quit"
}
at_output_menu() {
  at_start_menu
  know_rin_accepted 1
  wait_highlighted "1.  Screen only"
}
# The count of RIN 1 of the pedigree to the screen, a few hundred
# milliseconds before its end: list file 16 is written, the last not yet.
in_long_count() {
  at_output_menu
  keys 1
  wait_for_file "$folder/KR016.LST"
  [ ! -e "$folder/KR0$((generations + 1)).LST" ] || fail "the count ended before the keys came"
}
at_size_notice() { wait_for "press Ctrl+C to quit."; }

# --- Ctrl+C ------------------------------------------------------------------------

while read -r place database columns rows; do
  folder="$work/$database"
  start_session "$folder" "$columns" "$rows"
  "$place"
  keys C-c
  expect_program_end 130
  expect_shell_modes
  expect_no_list_files "$folder"
  stop_session
  echo "ok: Ctrl+C ${place//_/ } ($columns x $rows): status 130, the terminal and the pane's modes as before, no list file"
done <<CASES
at_start_menu sample 80 $default_rows
at_rin_line sample 80 $default_rows
at_search_form sample 80 $default_rows
in_long_count pedigree 80 $default_rows
at_size_notice sample 80 23
CASES

# --- Ctrl+Z, the window resized while stopped, fg ------------------------------------

expect_terminal_given_back() {
  wait_stopped
  expect_shell_modes
  cmp -s "$work/stty-before" "$work/stty-stopped" ||
    fail "terminal settings while stopped: $(cat "$work/stty-before") -> $(cat "$work/stty-stopped")"
  expect_absent "Identify Starting Individual"
  shows SHELL-OUTPUT-BEFORE-KINREACH || fail "the shell's screen is not back while the program is stopped"
}

# valgrind takes the stop signal's default action for itself and never stops
# the program; under a checker the stop is left out.
if [ -z "$kinreach_under" ]; then
folder="$work/sample"
start_session "$folder"
at_start_menu
expect_menu_modes
keys C-z
expect_terminal_given_back
resize_session 120 40
continue_program
# Centred in the larger pane: the screen's row 10, column 24 stands at pane
# row 17, column 44.
wait_at 17 44 "╔════Identify Starting Individual═════╗"
expect_menu_modes
wait_highlighted "1.  Know RIN"
keys Down
wait_highlighted "2.  Do not know RIN"
echo "ok: Ctrl+Z at a menu: the shell's screen and modes while stopped; fg redraws centred in the resized pane, mouse on, keys taken"
keys Escape
expect_program_end 0
stop_session

# --- SIGTSTP at a typed line, then Ctrl+C after fg -------------------------------------

start_session "$folder"
at_rin_line
pid=$(program_pid)
[ -n "$pid" ] || fail "no program in the pane"
kill -s TSTP "$pid"
expect_terminal_given_back
continue_program
wait_at 20 1 "Which RIN? 12"
[ "$(tmux_ display -p -t e2e '#{alternate_on} #{mouse_any_flag} #{cursor_flag}')" = "1 0 1" ] ||
  fail "after fg at a typed line the pane's modes are '$(pane_modes)'"
keys BSpace 3
wait_at 20 1 "Which RIN? 13"
keys C-c
expect_program_end 130
expect_shell_modes
stop_session
echo "ok: SIGTSTP at a typed line: the terminal given back; after fg the line as typed, editing goes on, Ctrl+C ends it with 130"
else
  echo "skip: Ctrl+Z and SIGTSTP under $kinreach_under, which does not stop the program"
fi

# --- Keys typed during a count ------------------------------------------------------

folder="$work/pedigree"
start_session "$folder"
in_long_count
keys Enter 4 Enter
last_line="Generation # $((generations + 1)) is the last generation."
timeout_seconds=180 wait_for "$last_line"  # the whole count, slow under the sanitizers and valgrind
sleep 0.5
shows "$last_line" || fail "the keys typed during the count ended the report"
keys Enter
wait_highlighted "1.  Know RIN"
expect_no_list_files "$folder"
keys Escape
expect_program_end 0
stop_session
echo "ok: keys typed during a count are dropped: the report waits for a key typed after it"
