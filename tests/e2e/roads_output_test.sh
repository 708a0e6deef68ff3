#!/usr/bin/env bash
# The report of the real program in a tmux pane, to each destination: the
# screen read line by line at its rows and in its colours; the printer,
# through a stand-in `lpr` first on the pane's PATH that keeps each job it
# is given, checked byte for byte against the report file; a file named
# relative to the folder the program started in; and the overwrite question
# answered Y (the file replaced) and with another key (the file kept).
#
# usage: roads_output_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
start="$work/start"
copy_sample "$sample" "$folder"
mkdir -p "$start" "$work/bin" "$work/jobs"
cat >"$work/bin/lpr" <<LPR
#!/bin/sh
# Keeps each print job it is given, numbered in order.
count=\$(ls '$work/jobs' | wc -l)
cat >'$work/jobs/job'\$((count + 1))
LPR
chmod +x "$work/bin/lpr"
pane_path_prefix="$work/bin"
start_session "$start"

wait_for "Where is the PAF database located?"
keys 4
wait_at 18 25 "Location of PAF database: "
keys -l "$folder"
keys Enter
wait_at 10 29 "Identify Starting Individual"

# From the starting-individual menu to the output-destination menu, with
# `rin` accepted.
to_output_menu() {
  local rin=$1
  know_rin_accepted "$rin"
  wait_at 10 22 " What is the location of the output?"
}

# The file destination with the name typed.
to_file() {
  to_output_menu "$1"
  keys 3
  wait_at 18 15 "Location and name of file: "
  keys -l "$2"
  keys Enter
}

finish_report() {
  keys Enter
  wait_at 10 29 "Identify Starting Individual"
}

# The report of RIN 1 as the screen shows it, row by row from column 1.
report_rows=(
  [1]="                          Thornby, Elin Renée RIN: 1"
  [2]="   Generation #  2 has      2 for 100.000000 percent out of             2"
  [3]="   Generation #  3 has      4 for 100.000000 percent out of             4"
  [4]="   Generation #  4 has      5 for  62.500000 percent out of             8"
  [5]="   Generation #  5 has     10 for  62.500000 percent out of            16"
  [6]="   Generation #  6 has     12 for  37.500000 percent out of            32"
  [7]="   Generation #  7 has      8 for  12.500000 percent out of            64"
  [8]="   Generation #  8 has      4 for   3.125000 percent out of           128"
  [9]="   Generation #  9 has      4 for   1.562500 percent out of           256"
  [10]=""
  [11]="                   Generation # 9 is the last generation."
  [12]="                   There are no entries in generation # 10"
  [13]=""
  [14]="Hit <Enter>"
)

# The yellow-on-red message colours, as the pane gives them back.
message_colours=$'\e[93m\e[41m'

# --- The printer ------------------------------------------------------------

to_output_menu 1
keys 2
wait_at 14 1 "Hit <Enter>"
for row in "${!report_rows[@]}"; do
  shown=$(pane_row "$row")
  [ "${shown%"${shown##*[! ]}"}" = "${report_rows[$row]}" ] ||
    fail "report row $row shows '$shown', not '${report_rows[$row]}'"
done
[[ "$(tmux_ capture-pane -p -e -t e2e | sed -n 1p)" == *"${message_colours}Thornby, Elin Renée RIN: 1"* ]] ||
  fail "the heading is not in the message colours: $(tmux_ capture-pane -p -e -t e2e | sed -n 1p | cat -v)"
echo "ok: the report on the screen, line by line, the heading in the message colours"

[ "$(ls "$work/jobs")" = job1 ] || fail "the printer got the jobs: $(ls "$work/jobs")"
printed="$work/jobs/job1"
iconv -f UTF-8 -t UTF-8 "$printed" >/dev/null || fail "the printed report is not UTF-8"
[ "$(wc -l <"$printed")" = 12 ] || fail "the printer got $(wc -l <"$printed") lines"
[ "$(grep -c $'\r$' "$printed")" = 12 ] || fail "not every printed line ends in CR LF: $(cat -A "$printed")"
[ "$(tail -c 2 "$printed" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "the printed report does not end in CR LF"
grep -q $'^ \\{27\\}Thornby, Elin Ren\xc3\xa9e RIN: 1\r$' "$printed" ||
  fail "the printed heading is: $(head -n 1 "$printed" | od -c | head -n 5)"
finish_report
[ "$(ls "$folder" | sort | tr '\n' ' ')" = "INDIV2.DAT MARR2.DAT NAME2.DAT " ] ||
  fail "the printer report left files in the database folder: $(ls "$folder")"
[ -z "$(ls "$start")" ] || fail "the printer report left files where the program started: $(ls "$start")"
echo "ok: the printer got one job of 12 lines in UTF-8 with CR LF, and no file was written"

# --- A file, and the same lines as the printer --------------------------------

to_file 1 "report.txt"
wait_at 14 1 "Hit <Enter>"
[ -f "$start/report.txt" ] || fail "report.txt is not in the folder the program started in"
cmp "$printed" "$start/report.txt" || fail "the report file differs from the printed report"
finish_report
[ "$(ls "$work/jobs")" = job1 ] || fail "the file report was printed too: $(ls "$work/jobs")"
echo "ok: the report file, relative to where the program started, holds the printed lines"

# --- The overwrite question -----------------------------------------------------

to_file 2 "report.txt"
wait_at 18 15 "report.txt already exists.  Overwrite it? (Y/N)"
keys y
wait_at 1 26 "Thornby, Oskar Daniel RIN: 2"
wait_at 14 1 "Hit <Enter>"
[ "$(head -n 1 "$start/report.txt")" = "$(printf '%26sThornby, Oskar Daniel RIN: 2\r' '')" ] ||
  fail "after Y, report.txt begins: $(head -n 1 "$start/report.txt" | cat -A)"
[ "$(wc -l <"$start/report.txt")" = 12 ] || fail "after Y, report.txt holds $(wc -l <"$start/report.txt") lines"
finish_report
echo "ok: Y to the overwrite question replaces the file's content"

kept=$(md5sum <"$start/report.txt")
to_file 1 "report.txt"
wait_at 18 15 "report.txt already exists.  Overwrite it? (Y/N)"
keys x
wait_at 10 29 "Identify Starting Individual"
expect_absent "Generation #"
[ "$(md5sum <"$start/report.txt")" = "$kept" ] || fail "a key other than Y changed report.txt"
echo "ok: any key but Y to the overwrite question keeps the file and writes no report"

leave_and_check_terminal
echo "ok: Esc ends the program"
