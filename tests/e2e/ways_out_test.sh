#!/usr/bin/env bash
# Every way out of the real program in a tmux pane gives the terminal back:
# the normal end, SIGTERM, SIGHUP and SIGINT while a menu waits with mouse
# reporting on and while a line is typed, a fatal stop, a terminal type that
# cannot be used, SIGTERM in the middle of a long count, SIGHUP and the pane
# closed while the report's final prompt waits, and the pane or
# window closed under the program. After
# each, the pane shows the shell's normal screen with every mouse mode off,
# the terminal settings are those from before the program, the exit status
# is the one of that way out, and the database files are as they were, with
# no generation list file left behind, not even from a count cut short.
#
# usage: ways_out_test.sh KINREACH SAMPLE_FOLDER KINREACH_MKDB
set -uo pipefail

mkdb=$(realpath "$3")
source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

program_stderr="$work/stderr"

# --- The program and its folder -------------------------------------------------

# Waits until process `pid` has ended.
wait_gone() {
  local pid=$1 deadline=$((SECONDS + timeout_seconds)) state
  while [ $SECONDS -lt $deadline ]; do
    state=$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) || return 0
    [ "$state" = Z ] && return 0
    sleep "$poll_seconds"
  done
  fail "the program (pid $pid) still runs $timeout_seconds s after its pane was closed"
}

folder_listing() { (cd "$folder" && ls -A); }
database_sums() { (cd "$folder" && md5sum INDIV2.DAT MARR2.DAT NAME2.DAT); }

# Starts the program on `folder`, noting its files and their checksums.
start_on() {
  folder=$1
  listing_before=$(folder_listing)
  sums_before=$(database_sums)
  : >"$program_stderr"
  start_session "$folder"
  wait_for "Where is the PAF database located?"
  pid=$(program_pid) || fail "no program in the pane"
  [ -n "$pid" ] || fail "no program in the pane"
}

# The database files as they were, and no new files: a count's list files
# are deleted however the program ends.
expect_folder_unharmed() {
  local added
  [ "$(database_sums)" = "$sums_before" ] || fail "the database files changed: $(database_sums)"
  added=$(comm -13 <(echo "$listing_before") <(folder_listing))
  [ -z "$added" ] || fail "the program left behind: $added"
}

# The program ended with `status`; the terminal settings, the shell's screen
# and the pane's modes are back.
expect_terminal_back() {
  expect_program_end "$1"
  expect_shell_modes
}

# --- Where the program may be when it is stopped -----------------------------------

at_location_menu() { wait_highlighted "1.  A:"; }
at_start_menu() {
  keys 1
  wait_highlighted "1.  Know RIN"
}
at_rin_question() {
  at_start_menu
  keys 1
  wait_at 20 1 "Which RIN?"
  keys 1 2
  wait_at 20 1 "Which RIN? 12"
}
at_output_menu() {
  at_start_menu
  know_rin_accepted 1
  wait_highlighted "1.  Screen only"
}
# The report of RIN 1 to the screen, its list files on disk while the
# final prompt waits.
at_final_prompt() {
  at_output_menu
  keys 1
  wait_for "There are no entries in generation # 10"
  wait_for_file "$folder/KR09.LST"
}

# --- The normal end --------------------------------------------------------------

copy_sample "$sample" "$work/sample"
start_on "$work/sample"
at_start_menu
expect_menu_modes
keys Escape
expect_terminal_back 0
[ ! -s "$program_stderr" ] || fail "standard error after a normal end: $(cat "$program_stderr")"
expect_folder_unharmed
stop_session
echo "ok: Esc: status 0, the terminal and the pane's modes as before"

# --- Signals ---------------------------------------------------------------------

while read -r signal number place menu; do
  start_on "$work/sample"
  "$place"
  [ "$menu" = menu ] && expect_menu_modes
  kill -s "$signal" "$pid"
  expect_terminal_back $((128 + number))
  expect_folder_unharmed
  stop_session
  echo "ok: SIG$signal ${place//_/ }: status $((128 + number)), the terminal and the pane's modes as before"
done <<'CASES'
TERM 15 at_start_menu menu
HUP 1 at_location_menu menu
INT 2 at_output_menu menu
TERM 15 at_rin_question line
HUP 1 at_rin_question line
HUP 1 at_final_prompt report
CASES

# --- A fatal stop ----------------------------------------------------------------
# The one left to a user: a database file that goes missing under the program,
# read when the starting individual is checked.

copy_sample "$sample" "$work/vanishing"
folder="$work/vanishing"
: >"$program_stderr"
start_session "$folder"
wait_for "Where is the PAF database located?"
keys 1
wait_for "Identify Starting Individual"
rm "$folder/MARR2.DAT"
listing_before=$(folder_listing)
know_rin_accepted 1
expect_terminal_back 1
grep -q "MARR2.DAT" "$program_stderr" || fail "standard error does not name MARR2.DAT: $(cat "$program_stderr")"
[ "$(folder_listing)" = "$listing_before" ] || fail "files appeared: $(folder_listing)"
stop_session
echo "ok: a fatal stop: status 1, the message on standard error, the terminal and the pane's modes as before"

# A terminal type that cannot place the cursor: the program stops before it
# takes the terminal over.
: >"$program_stderr"
saved_under=$kinreach_under
kinreach_under="env TERM=dumb${saved_under:+ $saved_under}"
start_session "$work/sample"
expect_terminal_back 1
kinreach_under=$saved_under
[ "$(cat "$program_stderr")" = "kinreach: the terminal cannot place the cursor (TERM=dumb)" ] ||
  fail "standard error with TERM=dumb: $(cat "$program_stderr")"
stop_session
echo "ok: TERM=dumb: status 1, the message on standard error, the terminal and the pane's modes as before"

# --- In the middle of a long count ---------------------------------------------------

generations=24
write_pedigree "$mkdb" "$work/pedigree" $generations

# Starts the count of RIN 1 to the screen and waits until list file 16 is
# on disk, a few hundred milliseconds before the count ends.
start_long_count() {
  start_on "$work/pedigree"
  at_output_menu
  keys 1
  wait_for_file "$folder/KR016.LST"
}

expect_count_running() {
  [ ! -e "$folder/KR0$((generations + 1)).LST" ] || fail "the count ended before the program was stopped"
}

start_long_count
expect_count_running
kill -s TERM "$pid"
expect_terminal_back 143
expect_folder_unharmed
stop_session
echo "ok: SIGTERM during a count: status 143, the terminal as before, no list file left"

# --- The pane or the window closed under the program ---------------------------------

start_on "$work/sample"
at_start_menu
tmux_ kill-pane -t e2e
wait_gone "$pid"
expect_folder_unharmed
stop_session
echo "ok: the pane closed while a menu waits: the program ends, nothing left behind"

start_long_count
expect_count_running
tmux_ kill-window -t e2e
wait_gone "$pid"
expect_folder_unharmed
stop_session
echo "ok: the window closed during a count: the program ends, no list file left"

# The pane closed while the report's final prompt waits: the program finds
# its terminal gone and ends as the hang-up ends it. Its status is kept by a
# wrapper that outlives the pane's shell.
cat >"$work/keep-status.sh" <<'WRAPPER'
trap : HUP
"$@"
echo $? >"${0%/*}/status-kept"
WRAPPER
saved_under=$kinreach_under
kinreach_under="bash $work/keep-status.sh${saved_under:+ $saved_under}"
start_on "$work/sample"
pid=$(pgrep -P "$pid" | head -n 1)  # the program, below its wrapper
at_final_prompt
tmux_ kill-pane -t e2e
wait_gone "$pid"
wait_for_file "$work/status-kept"
[ "$(cat "$work/status-kept")" = 129 ] || fail "the pane closed at the final prompt: status $(cat "$work/status-kept")"
expect_folder_unharmed
kinreach_under=$saved_under
stop_session
echo "ok: the pane closed at the report's final prompt: status 129, no list file left"
