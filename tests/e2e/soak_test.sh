#!/usr/bin/env bash
# Many passes through the main menu of the real program in a tmux pane, on a
# copy of the sample database. Each pass refuses a RIN, shows the help
# screen, reports RIN 1 to the screen and searches for a surname nobody has.
# The program's resident memory after the last pass is that after the tenth,
# within a small tolerance, and it holds exactly as many open files.
#
# usage: soak_test.sh KINREACH SAMPLE_FOLDER [PASSES]
set -uo pipefail

passes=${3:-500}
source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

# AddressSanitizer, when the program is built with it, holds freed memory
# back for a while to catch late uses, so its resident memory would grow by
# design; without that quarantine it is the program's own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"

# Growth of the resident memory allowed between pass 10 and the last pass:
# the allocator may keep a few pages more or less from one pass to another.
rss_tolerance_kib=256
# The program paints the screen when its input runs dry; a pass typed ahead
# is painted once, at its end.
poll_seconds=0.02

folder="$work/database"
copy_sample "$sample" "$folder"
start_session "$folder"
wait_for "Where is the PAF database located?"
keys 1
wait_at 10 29 "Identify Starting Individual"
pid=$(pgrep -P "$(tmux_ display -p -t e2e '#{pane_pid}')" | head -n 1)
[ -n "$pid" ] || fail "no program in the pane"

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
open_files() { ls "/proc/$pid/fd" | wc -l; }

# Given names of the sample, in the name file but nobody's surname. Passes
# alternate between them, so that the end of one pass cannot be taken for
# the end of the one before.
surnames=(elin oskar)
no_match="No match found.  Hit <Enter>"

# Types pass `n` whole, from the starting-individual menu to the search's
# "No match found." prompt, which the next pass answers first. Keys typed
# before the report's final prompt shows are thrown away, so the rest of the
# pass waits for it.
type_pass() {
  local n=$1 answer=()
  [ "$n" -gt 1 ] && answer=(Enter)
  keys "${answer[@]}" \
    1 0 Enter Enter \
    3 Enter \
    1 1 Enter y 1
  wait_report_prompt
  keys Enter \
    2 "${surnames[n % 2]}" F1
}

# Waits until a row of the screen starts with the report's final prompt.
wait_report_prompt() {
  local deadline=$((SECONDS + timeout_seconds))
  until screen_text | grep -q '^Hit <Enter>'; do
    [ $SECONDS -lt $deadline ] || fail "the report's final prompt did not show within $timeout_seconds s"
    sleep "$poll_seconds"
  done
}

# Waits until pass `n` has ended: the prompt on row 23 under its own surname.
wait_pass_end() {
  local n=$1 surname=${surnames[n % 2]} deadline=$((SECONDS + timeout_seconds)) screen
  while [ $SECONDS -lt $deadline ]; do
    screen=$(tmux_ capture-pane -p -t e2e)
    if [[ "$(sed -n 23p <<<"$screen")" == "$no_match"* &&
      "$(sed -n 3p <<<"$screen")" == "Surname: $surname "* ]]; then
      return 0
    fi
    sleep "$poll_seconds"
  done
  echo "--- the pane shows:" >&2
  screen_text >&2
  fail "pass $n did not end within $timeout_seconds s"
}

started=$SECONDS
for ((n = 1; n <= passes; n++)); do
  type_pass "$n"
  wait_pass_end "$n"
  if [ "$n" -eq 10 ]; then
    rss_at_ten=$(resident_kib)
    files_at_ten=$(open_files)
  fi
done
rss_at_end=$(resident_kib)
files_at_end=$(open_files)
echo "passes: $passes in $((SECONDS - started)) s; resident memory after pass 10: $rss_at_ten KiB," \
  "after pass $passes: $rss_at_end KiB; open files: $files_at_ten and $files_at_end"

[ "$files_at_end" -eq "$files_at_ten" ] ||
  fail "open files: $files_at_ten after pass 10, $files_at_end after pass $passes: $(ls -l "/proc/$pid/fd")"
[ $((rss_at_end - rss_at_ten)) -le "$rss_tolerance_kib" ] ||
  fail "resident memory grew from $rss_at_ten KiB to $rss_at_end KiB"
ls "$folder" | grep -qi '\.lst$' && fail "list files left behind: $(ls "$folder")"
echo "ok: $passes passes with the memory and the open files of pass 10"

keys Enter
wait_at 10 29 "Identify Starting Individual"
leave_and_check_terminal
echo "ok: the program ends and gives the terminal back"
