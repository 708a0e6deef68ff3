#!/usr/bin/env bash
# Two programs on one database folder: the first, at its output menu, does
# not stop the second from counting; while the second shows its report, its
# list files on disk, the first is refused its count as it starts and goes
# back to its menu; once the second has finished, the first counts, and
# both reports hold the same, right figures.
#
# usage: two_counts_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"
program_args="'$folder'"
start_session "$work"

# The second program, in a session of its own on the same tmux server.
tmux_ new-session -d -s second -x 80 -y 25 \
  "cd '$work' && '$kinreach' '$folder'; echo \$? >'$work/second-status'; exec sleep 600" ||
  fail "tmux could not start the second session"
second_keys() { tmux_ send-keys -t second "$@"; }
second_wait_for() {
  local text=$1 deadline=$((SECONDS + timeout_seconds))
  while [ $SECONDS -lt $deadline ]; do
    [[ "$(tmux_ capture-pane -p -t second)" == *"$text"* ]] && return 0
    sleep "$poll_seconds"
  done
  tmux_ capture-pane -p -t second >&2
  fail "'$text' did not appear in the second program within $timeout_seconds s"
}

# RIN 1 to the screen, by the keys of either program.
count_rin_one() {
  local send=$1 wait=$2
  $wait "Identify Starting Individual"
  $send 1
  $wait "Which RIN?"
  $send 1 Enter
  $wait "RIN = 1  Is this the individual? (Y/N)"
  $send y
}

# The first program sits at the output menu: it holds no lock, and the
# second counts.
count_rin_one keys wait_for
wait_for "What is the location of the output?"
count_rin_one second_keys second_wait_for
second_wait_for "What is the location of the output?"
second_keys 1
second_wait_for "Generation # 9 is the last generation."
second_wait_for "Hit <Enter>"
[ -f "$folder/KR09.LST" ] || fail "the second program's list files are not on disk"
second_report=$(tmux_ capture-pane -p -t second | grep "Generation #")
echo "ok: a program at the output menu does not stop another from counting"

# The first program's count starts while the second's report waits: it is
# refused then, and goes back to its menu.
keys 1
wait_for "Another count is running in this database folder.  Hit <Enter>"
[[ "$(screen_text)" != *"Generation #"* ]] || fail "the first program began its report"
keys Enter
wait_for "Identify Starting Individual"
echo "ok: while the second report waits, the first program is refused its count as it starts"

second_keys Enter  # the second report ends; its list files go
second_wait_for "Identify Starting Individual"
expect_no_list_files "$folder"

count_rin_one keys wait_for
wait_for "What is the location of the output?"
keys 1
wait_for "Generation # 9 is the last generation."
wait_for "Hit <Enter>"
first_report=$(screen_text | grep "Generation #")
[ "$first_report" = "$second_report" ] ||
  fail "the two reports differ: $(diff <(echo "$first_report") <(echo "$second_report"))"
[[ "$second_report" == *"Generation #  9 has      4 for   1.562500 percent out of           256"* ]] ||
  fail "the second report's generations: $second_report"
keys Enter
wait_for "Identify Starting Individual"
second_keys Escape
keys Escape
expect_program_end 0
deadline=$((SECONDS + timeout_seconds))
until [ -f "$work/second-status" ] || [ $SECONDS -ge $deadline ]; do sleep "$poll_seconds"; done
[ "$(cat "$work/second-status" 2>/dev/null)" = 0 ] || fail "the second program did not end with status 0"
echo "ok: after the second report the first program counts, with the same figures"
