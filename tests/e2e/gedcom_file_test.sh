#!/usr/bin/env bash
# `kinreach FILE.ged` in a tmux pane: the import's summary on the plain
# terminal, once, before the screen is taken over; then at once the
# starting-individual menu over the file read in memory, with the RINs of
# its RIN tags; a count whose list files lie in a private folder under
# $XDG_RUNTIME_DIR while the report waits and go with it, nothing written
# beside the file but the report file asked for. A GEDCOM file that cannot
# be read stops before the screen is taken over.
#
# usage: gedcom_file_test.sh KINREACH SAMPLE_FOLDER GEDCOM_FILE
set -uo pipefail

gedcom=$(realpath "$3")
source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/tree"
mkdir -p "$folder" "$work/runtime"
cp "$gedcom" "$folder/family.ged"
program_stderr="$work/stderr"
program_args="family.ged"
kinreach_under="env XDG_RUNTIME_DIR=$work/runtime${kinreach_under:+ $kinreach_under}"
start_session "$folder"
wait_at 10 24 "╔════Identify Starting Individual═════╗"
expect_absent "Where is the PAF database located?"
rule="kinreach: RINs from the individuals' RIN or REFN tags"
[ "$(head -n 1 "$program_stderr")" = "$rule" ] || fail "standard error begins: $(head -n 1 "$program_stderr")"
grep -qx "kinreach: read 4 individuals and 3 marriages into memory" "$program_stderr" ||
  fail "no summary of what was read: $(cat "$program_stderr")"

# RIN 3, Thomas Edward Ashdown: two parents, and one grandparent.
know_rin_accepted 3
wait_for "What is the location of the output?"
keys 3
wait_at 18 15 "Location and name of file: "
keys Enter  # the default: PRINT.DAT beside the GEDCOM file
wait_for "Generation # 3 is the last generation."
wait_for "Hit <Enter>"
expect_at 2 1 "   Generation #  2 has      2 for 100.000000 percent out of             2"
expect_at 3 1 "   Generation #  3 has      1 for  25.000000 percent out of             4"
[ "$(ls -A "$folder")" = "$(printf 'PRINT.DAT\nfamily.ged')" ] || fail "beside the file: $(ls -A "$folder")"
private=$(ls -A "$work/runtime")
[[ "$private" == kinreach-?????? ]] || fail "the runtime folder holds: $private"
private="$work/runtime/$private"
[ -f "$private/KR02.LST" ] || fail "no list files in the private folder: $(ls -A "$private")"
[ "$(stat -c %a "$private")" = 700 ] || fail "the private folder's mode is $(stat -c %a "$private")"
keys Enter
wait_at 10 24 "╔════Identify Starting Individual═════╗"
[ -z "$(ls -A "$work/runtime")" ] || fail "left in the runtime folder: $(ls -A "$work/runtime")"
[ "$(head -n 1 "$folder/PRINT.DAT")" = "$(printf '%26sAshdown, Thomas Edward RIN: 3\r' '')" ] ||
  fail "PRINT.DAT begins with: $(head -n 1 "$folder/PRINT.DAT" | cat -A)"

# The help screen says what is done with a GEDCOM file.
keys 3
wait_for "Help Screen"
wait_for "by Kinreach; a GEDCOM file (.ged) is read into memory instead."
keys Enter
wait_at 10 24 "╔════Identify Starting Individual═════╗"
leave_and_check_terminal
[ "$(grep -c "RINs from" "$program_stderr")" = 1 ] || fail "the rule line is not there once: $(cat "$program_stderr")"
[ "$(grep -c "name cut to 16 characters" "$program_stderr")" = 1 ] ||
  fail "the losses are not there once: $(cat "$program_stderr")"
echo "ok: a GEDCOM file on the command line: its summary once, counted in memory, list files in a private folder"
stop_session

mkdir "$folder/folder.ged"
echo "not a family" >"$folder/notes.ged"
while IFS='|' read -r file message; do
  program_args="$file"
  start_session "$folder"
  expect_program_end 1
  expect_absent "Identify Starting Individual"
  [ "$(cat "$program_stderr")" = "$message" ] || fail "standard error holds '$(cat "$program_stderr")'"
  stop_session
done <<'CASES'
missing.ged|kinreach: cannot read missing.ged: No such file or directory
folder.ged|kinreach: cannot read folder.ged: not a regular file
notes.ged|kinreach: notes.ged: not a GEDCOM file: it does not begin with "0 HEAD"
CASES
echo "ok: a GEDCOM file that cannot be read: status 1 and the message, the screen never taken over"
