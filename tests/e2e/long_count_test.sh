#!/usr/bin/env bash
# Counts that cost much: forty generations of the same two individuals,
# whose list files would hold 13 TB, are refused before any list file is
# written, with the figures; a count of 537 million list lines shows on the
# row of the next generation's line how far it has come, and Esc abandons
# it, leaving no list file.
#
# usage: long_count_test.sh KINREACH SAMPLE_FOLDER KINREACH_MKDB
set -uo pipefail

mkdb=$(realpath "$3")
source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

# --- Refused at once -----------------------------------------------------------------

folder="$work/forty"
write_pedigree "$mkdb" "$folder" 40
program_args="'$folder'"
start_session "$work"
wait_for "Identify Starting Individual"
know_rin_accepted 1
wait_at 23 1 "This count needs 13 TB of list files; the disk has "
shows " free.  Hit <Enter>" || fail "the refusal does not end as it should: $(pane_row 23)"
expect_absent "What is the location of the output?"
expect_no_list_files "$folder"
keys Enter
wait_for "Identify Starting Individual"
leave_and_check_terminal
stop_session
echo "ok: forty generations of two: refused at once with the list files' size and the disk's free space"

# --- Progress, and Esc ---------------------------------------------------------------

folder="$work/long"
# Long enough, some seconds, that the progress stands while the pane is read
# however fast the count and however busy the machine; Esc ends it early.
write_pedigree "$mkdb" "$folder" 28
free_kib=$(df --output=avail -k "$folder" | tail -n 1)
if [ "$free_kib" -lt $((4 * 1024 * 1024)) ]; then
  echo "SKIP: the progress of a long count needs 4 GiB free for its list files, $folder has ${free_kib} KiB"
  exit $skip_status
fi
program_args="'$folder'"
start_session "$work"
wait_for "Identify Starting Individual"
know_rin_accepted 1
wait_for "What is the location of the output?"
keys 1
# One capture that shows the progress: it stands only while its generation
# is counted, so the rows are read from that capture, not from the pane again.
capture=
deadline=$((SECONDS + timeout_seconds))
until [[ "$capture" == *"Counting generation #"* ]]; do
  [ $SECONDS -lt $deadline ] || fail "no progress appeared within $timeout_seconds s"
  sleep "$poll_seconds"
  capture=$(screen_text)
done
progress_row=$(grep -n "Counting generation #" <<<"$capture" | head -n 1 | cut -d: -f1)
progress=$(sed -n "${progress_row}p" <<<"$capture")
above=$(sed -n "$((progress_row - 1))p" <<<"$capture")
[[ "$progress" =~ ^"Counting generation # "[0-9]+" ...  "[0-9]+" %" ]] || fail "the progress reads '$progress'"
[[ "$above" == "   Generation #"* ]] || fail "the progress does not stand below a generation's line: '$above'"
keys Escape
# Below the last generation's line with a blank row between: on row 23, or,
# the report having reached it, on row 24 with the report scrolled up; the
# bottom row blank.
wait_for "Count abandoned.  Hit <Enter>"
row=$(screen_text | grep -n "Count abandoned" | cut -d: -f1)
[ "$row" = 23 ] || [ "$row" = 24 ] || fail "the message stands on row $row"
[ -z "$(pane_row $((row - 1)) | tr -d ' ')" ] || fail "row $((row - 1)) is not blank: '$(pane_row $((row - 1)))'"
last=$(screen_text | grep -n "Generation #" | tail -n 1 | cut -d: -f1)
[ "$last" -lt $((row - 1)) ] || fail "the last generation's line stands on row $last, the message on row $row"
[ "$row" = 23 ] || [ "$last" = 22 ] || fail "the report was not scrolled up to row 22: its last line is on row $last"
[ -z "$(pane_row 25 | tr -d ' ')" ] || fail "row 25 is not blank: '$(pane_row 25)'"
expect_no_list_files "$folder"
keys Enter
wait_for "Identify Starting Individual"
leave_and_check_terminal
echo "ok: a long count shows its progress below the last generation's line, and Esc abandons it, no list file left"
