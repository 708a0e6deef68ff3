#!/usr/bin/env bash
# A whole report to a file in the real program, on a copy of the sample
# database: the report on the screen, the file's lines, the generation list
# files on disk while the final key waits and gone after it, and the
# overwrite question answered No.
#
# usage: report_session_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"
start_session "$folder"

wait_for "Where is the PAF database located?"
keys 1
wait_for "Identify Starting Individual"
# "Know RIN" 1, accepted, to the file report.txt.
report_rin_one_to_file() {
  know_rin_accepted 1
  wait_for "What is the location of the output?"
  keys 3
  wait_for "Location and name of file:"
  keys -l "report.txt"
  keys Enter
}

report_rin_one_to_file
wait_for "Hit <Enter>"
wait_for "Generation #  9 has      4 for   1.562500 percent out of           256"
wait_for "Generation # 9 is the last generation."
[ -f "$folder/KR01.LST" ] && [ -f "$folder/KR09.LST" ] || fail "the list files are not on disk at the final key"
[ "$(cat "$folder/KR01.LST")" = $' 3 \r\n 4 \r' ] || fail "KR01.LST holds: $(od -c "$folder/KR01.LST")"
echo "ok: report on the screen, list files on disk"

expected=$(sample_rin_one_report)
[ "$(cat "$folder/report.txt")" = "$expected" ] ||
  fail "the report file differs: $(diff <(echo "$expected") "$folder/report.txt" | cat -A)"
echo "ok: report file, UTF-8 with CR LF"

keys Enter
wait_for "Identify Starting Individual"
ls "$folder" | grep -qi '\.lst$' && fail "list files left behind: $(ls "$folder")"
echo "ok: list files deleted after the final key"

report_rin_one_to_file
wait_for "report.txt already exists.  Overwrite it? (Y/N)"
before=$(md5sum <"$folder/report.txt")
keys n
wait_for "Identify Starting Individual"
[ "$(md5sum <"$folder/report.txt")" = "$before" ] || fail "the report file changed after No"
echo "ok: overwrite question answered No leaves the file"

leave_and_check_terminal
echo "ok: the program ends and gives the terminal back"
