#!/usr/bin/env bash
# The roads of the individual search in the real program in a tmux pane: a
# name the name file lacks, F2 answered N and then Y, a match declined with
# the search continued to the next one, which is accepted and reported, a
# search abandoned with N to "Continue with the search? (Y/N)", and two
# names that belong to nobody together.
#
# usage: roads_search_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

folder="$work/database"
copy_sample "$sample" "$folder"
start_session "$folder"

wait_for "Where is the PAF database located?"
keys 1
wait_at 10 29 "Identify Starting Individual"

# The starting-individual menu with no message left on the screen.
expect_menu_without_message() {
  wait_at 10 29 "Identify Starting Individual"
  [ -z "$(pane_row 23 | tr -d ' ')" ] || fail "row 23 under the menu shows '$(pane_row 23)'"
}

open_search_form() {
  keys 2
  wait_at 1 31 "Individual Search"
  wait_at 25 1 "F1 - Search"
  expect_at 25 15 "F2 - Quit"
  expect_at 3 1 "Surname:                   Given1:"  # nothing kept from an earlier search
}

expect_candidate() {
  local rin=$1 given=$2
  wait_at 23 1 "RIN = $rin  Is this the match? (Y/N)"
  wait_at 3 10 "Thornby"
  wait_at 3 36 "$given "
}

# --- A name not in the name file; F2 answered N, then Y ---------------------

open_search_form
keys -l "Nobody"
keys F1
wait_at 23 1 "Name not found in NAME2.DAT.  Hit <Enter>"
keys Enter
keys F2
wait_at 23 1 "Are you sure? (Y/N)"
keys x  # neither answer
keys n
wait_at 23 1 "                   "
expect_at 3 10 "Nobody"  # the typed text stays
keys F2
wait_at 23 1 "Are you sure? (Y/N)"
keys y
expect_menu_without_message
echo "ok: a name not in NAME2.DAT refused; F2 with N back to the form, with Y back to the menu"

# --- A match declined, the search continued, the next match accepted ---------

open_search_form
keys -l "thornby"
keys F1
expect_candidate 1 "Elin"
keys F1 Down Enter  # none of them answers the question
keys n
wait_at 23 1 "Continue with the search? (Y/N)"
keys y
expect_candidate 2 "Oskar"
keys y
wait_at 10 22 " What is the location of the output?"
keys 1
wait_at 1 26 "Thornby, Oskar Daniel RIN: 2"
wait_at 14 1 "Hit <Enter>"
keys Enter
expect_menu_without_message
echo "ok: a match declined, the search continued to the next one, accepted and reported"

# --- A search abandoned at the continue question ------------------------------

open_search_form
keys -l "thornby"
keys F1
expect_candidate 1 "Elin"
keys n
wait_at 23 1 "Continue with the search? (Y/N)"
keys n
expect_menu_without_message
expect_absent "No match found"
echo "ok: N to the continue question abandons the search without a message"

# --- No one matches both names --------------------------------------------------

open_search_form
keys -l "Thornby"
keys Tab
keys -l "Karin"
keys F1
wait_at 23 1 "No match found.  Hit <Enter>"
keys Enter
expect_menu_without_message
echo "ok: a surname and a given name that belong to nobody together: no match found"

leave_and_check_terminal
echo "ok: Esc ends the program"
