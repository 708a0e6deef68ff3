#!/usr/bin/env bash
# Runs the built program in a real terminal: a private tmux server with one
# 80x25 pane, started in the sample database's folder. Keys go in with
# send-keys, the screen comes back with capture-pane. Checks the dialogue,
# the exit status, that the terminal settings come back unchanged and that
# the shell's screen is visible again after the program ends; and the
# command line.
#
# usage: terminal_session_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"

# --- The command line -------------------------------------------------------

check_command_line() {
  local out err status
  out=$("$kinreach" --version 2>/dev/null)
  status=$?
  [ "$status" -eq 0 ] || fail "--version exited with $status"
  [[ "$out" == "kinreach "* ]] || fail "--version printed '$out'"

  out=$("$kinreach" --help 2>/dev/null)
  status=$?
  [ "$status" -eq 0 ] || fail "--help exited with $status"
  [[ "$out" == *"--version"* ]] || fail "--help printed '$out'"

  err=$("$kinreach" --colour 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "a bad argument exited with $status"
  [ "$err" = "kinreach: --colour: unknown option
Try 'kinreach --help'." ] || fail "a bad argument printed '$err' to standard error"
  out=$("$kinreach" one two 2>/dev/null)
  status=$?
  [ "$status" -eq 2 ] && [ -z "$out" ] || fail "two arguments exited with $status, printing '$out'"
  echo "ok: command line"
}

check_command_line

# --- The terminal session ---------------------------------------------------

require_tmux
start_session "$sample"

wait_for "* Kinreach *"
wait_for "Personal Ancestral File (tm)"
wait_for "Where is the PAF database located?"
wait_for "3.  C:\\PAF\\DATA"
expect_absent SHELL-OUTPUT-BEFORE-KINREACH  # the program has a screen of its own
echo "ok: title screen and database-location menu"

keys 1
wait_for "Identify Starting Individual"
wait_for "4.  Return to System"
echo "ok: starting-individual menu"

keys 1
wait_for "Which RIN?"
keys 0 Enter
wait_for "RINs must be between 1 and 38 .  Hit <Enter>"
keys Enter
echo "ok: RIN out of range"

keys 3
wait_for "Help Screen"
wait_for "Kinreach only reads and does not write to PAF files."
keys Enter
echo "ok: help screen"

keys 1
wait_for "Which RIN?"
keys 7 Enter
wait_for "RIN = 7  Is this the individual? (Y/N)"
wait_for "Individual Search"
keys y
wait_for "Individual record is deleted.  Hit <Enter>"
keys Enter
echo "ok: deleted individual refused"

keys 1
wait_for "Which RIN?"
keys 6 Enter
wait_for "RIN = 6  Is this the individual? (Y/N)"
keys y
wait_for "Individual has no parents.  Hit <Enter>"
keys Enter
wait_for "Identify Starting Individual"
echo "ok: individual without parents refused"

leave_and_check_terminal
echo "ok: Esc ends the program with status 0 and the terminal as it was"
