#!/usr/bin/env bash
# The prompts of the real program in a tmux pane, read at their rows and
# columns: Esc in the database-location menu leads to the typed folder; the
# help screen line by line; the RIN question refusing 0, -1, an empty line
# and the highest RIN + 1 with the range message, and asking again after a
# text that is no number; the highest RIN accepted, keys other than Y and N
# ignored at "Is this the individual? (Y/N)", and N going back to the menu.
#
# usage: roads_prompts_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"
start_session "$work"

wait_at 11 22 " Where is the PAF database located? "
keys Escape
wait_at 18 25 "Location of PAF database: "
keys -l "$folder/"
keys Enter
wait_at 10 29 "Identify Starting Individual"
echo "ok: Esc in the database-location menu asks for the folder"

# --- The help screen --------------------------------------------------------

keys 3
help_rows=(
  [1]="                                 Help Screen"
  [2]=""
  [3]="Kinreach for Personal Ancestral File (PAF) is a program"
  [4]="that will count how many generations of ancestors, represented in"
  [5]="a PAF database, an individual has.  Additionally, the number of"
  [6]="ancestors in each generation will be displayed along with the"
  [7]="percent of total ancestors for each generation they represent."
  [8]=""
  [9]="Kinreach works only with PAF databases containing"
  [10]="INDIV2.DAT, MARR2.DAT, NAME2.DAT.  Other files of PAF are not used"
  [11]="by Kinreach; a GEDCOM file (.ged) is read into memory instead."
  [12]=""
  [13]="To use Kinreach, you must know:"
  [14]="       (1)  Where the PAF database is located (C:\\PAF\\DATA, B:, etc.)"
  [15]="       (2)  The individual's Record Identification Number (RIN) or"
  [16]="            information about the individual to search on just as"
  [17]="            PAF does to locate individuals."
  [18]=""
  [19]="Kinreach only reads and does not write to PAF files."
  [20]=""
)
wait_at 24 33 "Hit <Enter>"
for row in "${!help_rows[@]}"; do
  shown=$(pane_row "$row")
  [ "${shown%"${shown##*[! ]}"}" = "${help_rows[$row]}" ] ||
    fail "help row $row shows '$shown', not '${help_rows[$row]}'"
done
for row in 21 22 23; do  # the trademark notice, from column 1
  [[ "$(pane_row "$row")" == [A-Za-z]* ]] || fail "help row $row shows '$(pane_row "$row")'"
done
[ -z "$(pane_row 25 | tr -d ' ')" ] || fail "row 25 of the help screen shows '$(pane_row 25)'"
keys F1  # an extended key continues like any other
wait_at 10 29 "Identify Starting Individual"
echo "ok: help screen, its lines at their rows, any key back to the menu"

# --- The RIN question ---------------------------------------------------------

refusal="RINs must be between 1 and 38 .  Hit <Enter>"
for typed in 0 -1 39 ""; do
  keys 1
  wait_at 20 1 "Which RIN?"
  if [ -n "$typed" ]; then
    keys -l -- "$typed"
    wait_at 20 1 "Which RIN? $typed"
  fi
  keys Enter
  wait_at 18 1 "$refusal"
  keys Enter
  wait_at 10 29 "Identify Starting Individual"
  expect_absent "RINs must be between"
  echo "ok: RIN '$typed' refused with the range message"
done

keys 1
wait_at 20 1 "Which RIN?"
for typed in "abc" "12x"; do
  keys -l "$typed"
  wait_at 20 1 "Which RIN? $typed"
  keys Enter
  wait_at 20 1 "Which RIN?      "  # the refused text gone from the line
  expect_absent "RINs must be between"
  expect_absent "Is this the individual?"
done
echo "ok: a text that is no number is refused and the question asked again"

keys -l 38
keys Enter
wait_at 23 1 "RIN = 38  Is this the individual? (Y/N)"
wait_at 3 1 "Surname: Åberg             Given1: Karin             Sex: F"
keys Up F1 Enter x  # none of them answers the question
sleep 0.2
expect_at 23 1 "RIN = 38  Is this the individual? (Y/N)"
expect_at 1 31 "Individual Search"
keys n
wait_at 10 29 "Identify Starting Individual"
expect_absent "Individual Search"
echo "ok: the highest RIN accepted; only Y or N answers the question; N goes back to the menu"

leave_and_check_terminal
echo "ok: Esc ends the program"
