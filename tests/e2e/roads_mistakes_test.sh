#!/usr/bin/env bash
# The ordinary mistakes of the real program in a tmux pane, each answered
# with a message and a second chance, never the end of the program: a
# database location that does not hold the database (a drive with none, a
# folder that does not exist, an empty line after Esc, a FIFO for the
# individual file), a report file that cannot be created, a printer that
# cannot be started or whose spooler refuses the job, and list files that
# cannot be written on a full disk. After
# each, the program goes on; at the end the terminal is given back as it
# was and no list file is left.
#
# usage: roads_mistakes_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

# The title screen's row 23, under the location menu: the shade, 80 times.
shade_row=$(printf '▓%.0s' $(seq 80))

# A refusal on row 23 of the location menu; Enter brings the menu back over a
# clean title screen.
expect_location_refused() {
  local message=$1
  wait_at 23 1 "$message  Hit <Enter>"
  keys Enter
  wait_at 23 1 "$shade_row"
  wait_highlighted "1.  A:"
  expect_absent "Location of PAF database: "
}

# Rows 23 and 24 hold nothing.
expect_message_rows_blank() {
  local row
  for row in 23 24; do
    [ -z "$(pane_row "$row" | tr -d ' ')" ] || fail "row $row holds '$(pane_row "$row")'"
  done
}

to_output_menu() {
  know_rin_accepted 1
  wait_at 10 22 " What is the location of the output?"
}

# --- Database locations that hold no database, then the right one ---------

start="$work/start"
mkdir -p "$start/fifo"
start=$(realpath "$start")
mkfifo "$start/fifo/INDIV2.DAT"
copy_sample "$sample" "$start/db"
start_session "$start"
wait_for "Where is the PAF database located?"
keys 1
expect_location_refused "There is no INDIV2.DAT in A:."
keys 4
wait_at 18 25 "Location of PAF database: "
keys -l "nowhere"
keys Enter
expect_location_refused "There is no folder nowhere."
keys Escape
wait_at 18 25 "Location of PAF database: "
keys Enter
expect_location_refused 'There is no INDIV2.DAT in \.'
keys 4
wait_at 18 25 "Location of PAF database: "
keys -l "fifo"
keys Enter
expect_location_refused 'Cannot open fifo\INDIV2.DAT: not a regular file.'
echo "ok: a drive with no database, a folder that does not exist, an empty line, a FIFO: each refused, the menu again"
keys 4
wait_at 18 25 "Location of PAF database: "
keys -l "db"
keys Enter
wait_at 10 29 "Identify Starting Individual"

# --- A report file that cannot be created -----------------------------------

to_output_menu
keys 3
wait_at 18 15 "Location and name of file: "
expect_message_rows_blank  # the question "Is this the individual?" has gone
keys -l "nowhere/report.txt"
keys Enter
wait_at 23 1 "Cannot create nowhere/report.txt: No such file or directory.  Hit <Enter>"
keys Enter
wait_at 18 15 "Location and name of file: "
expect_message_rows_blank
keys -l "report.txt"
keys Enter
wait_for "is the last generation."
wait_for "Hit <Enter>"
[ "$(wc -l <"$start/report.txt")" -gt 3 ] || fail "report.txt holds: $(cat "$start/report.txt")"
[ ! -e "$start/nowhere" ] || fail "the folder 'nowhere' was made"
keys Enter
wait_at 10 29 "Identify Starting Individual"
expect_no_list_files "$start/db"
leave_and_check_terminal
[ "$(cd "$start" && ls | tr '\n' ' ')" = "db fifo report.txt " ] || fail "the start folder holds: $(ls "$start")"
echo "ok: a report file in a folder that does not exist: the reason, the name asked again, the report in the second"
stop_session

# --- A printer that cannot be started -----------------------------------------

mkdir -p "$work/nobin"
kinreach_under="env PATH=$work/nobin"
start_session "$start/db"
wait_for "Where is the PAF database located?"
keys 1
wait_at 10 29 "Identify Starting Individual"
to_output_menu
keys 2
wait_at 2 1 "Printer failure: lpr could not be started: No such file or directory."
wait_for "is the last generation."
wait_for "Hit <Enter>"
expect_at 3 1 "   Generation #  2 has "
keys Enter
wait_at 10 29 "Identify Starting Individual"
expect_no_list_files "$start/db"
leave_and_check_terminal
echo "ok: no lpr: the failure below the heading, the report on the screen"
stop_session
kinreach_under=

# --- A spooler that refuses the job --------------------------------------------

mkdir -p "$work/bin"
printf '#!/bin/sh\ncat >/dev/null\nexit 3\n' >"$work/bin/lpr"
chmod +x "$work/bin/lpr"
pane_path_prefix="$work/bin"
start_session "$start/db"
wait_for "Where is the PAF database located?"
keys 1
wait_at 10 29 "Identify Starting Individual"
to_output_menu
keys 2
wait_for "Printer failure: lpr ended with status 3."
row=$(screen_text | grep -n "Printer failure" | cut -d: -f1)
[[ "$(pane_row $((row - 1)))" == *"There are no entries in generation #"* ]] ||
  fail "the failure does not follow the closing lines: '$(pane_row $((row - 1)))'"
wait_for "Hit <Enter>"
keys Enter
wait_at 10 29 "Identify Starting Individual"
expect_no_list_files "$start/db"
leave_and_check_terminal
echo "ok: lpr ending with status 3: the failure after the closing lines, the program goes on"
stop_session
pane_path_prefix=

# --- List files that cannot be written ------------------------------------------
# The database on a small file system of its own, filled while the output
# menu waits; needs root to mount it.

disk="$work/disk"
mkdir -p "$disk"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=1m kinreach-mistakes "$disk" 2>/dev/null; then
  echo "SKIP (the rest): mounting a small file system needs root"
  exit 0
fi
trap 'tmux_ kill-server >/dev/null 2>&1; umount "$disk"; rm -rf "$work"' EXIT
copy_sample "$sample" "$disk"
start_session "$disk"
wait_for "Where is the PAF database located?"
keys 1
wait_at 10 29 "Identify Starting Individual"
to_output_menu
dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1
keys 1
wait_at 23 1 "Cannot write KR01.LST: No space left on device.  Hit <Enter>"
expect_no_list_files "$disk"
keys Enter
wait_at 10 29 "Identify Starting Individual"
rm "$disk/filler"
expect_no_list_files "$disk"
leave_and_check_terminal
echo "ok: a full disk: the count stopped, its list files deleted, the reason, the menu again"
