#!/usr/bin/env bash
# Runs the built program in a real terminal (a private tmux server with one
# 80x25 pane, started in the sample database's folder) and finds individuals
# with the search form: by a surname typed in lower case, and by a given name
# typed with an accented letter in UTF-8. Each match is accepted and leads to
# the output-destination menu and the report.
#
# usage: search_session_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux
start_session "$sample"

# The pane's row `row` (1-based), as shown.
row_text() { screen_text | sed -n "${1}p"; }

expect_row() {
  local row=$1 text=$2
  [[ "$(row_text "$row")" == "$text"* ]] || {
    screen_text >&2
    fail "row $row is '$(row_text "$row")', not '$text...'"
  }
}

# From the starting-individual menu to the empty search form.
open_search_form() {
  keys 2
  wait_for "Individual Search"
  wait_for "F1 - Search   F2 - Quit"
}

# Accepts the candidate shown, takes the screen as the destination and
# leaves the report; back at the starting-individual menu.
accept_and_report() {
  local rin=$1
  keys y
  wait_for "What is the location of the output?"
  wait_for "1.  Screen only"
  echo "ok: RIN $rin accepted, output-destination menu"
  keys 1
  wait_for "RIN: $rin"
  wait_for "Hit <Enter>"  # keys typed before the final prompt are thrown away
  keys Enter
  wait_for "Identify Starting Individual"
}

wait_for "Where is the PAF database located?"
keys 1
wait_for "Identify Starting Individual"

open_search_form
keys -l "pryor"
keys F1
wait_for "RIN = 16  Is this the match? (Y/N)"
expect_row 3 "Surname: Pryor             Given1: Hannah            Sex: F"
expect_row 6 "Birth date:  18 Sep 1870"
echo "ok: surname typed in lower case found RIN 16"
accept_and_report 16

open_search_form
keys Tab
keys -l "Göran"
keys F1
wait_for "RIN = 29  Is this the match? (Y/N)"
expect_row 3 "Surname: Lindqvist         Given1: Göran             Sex: M"
expect_row 7 "Place1: Ängsby                     Place2: Östergötland"
echo "ok: given name typed with an accented letter found RIN 29"
accept_and_report 29

leave_and_check_terminal
echo "ok: the program ends and gives the terminal back"
