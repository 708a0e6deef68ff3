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

kinreach=$(realpath "$1")
sample=$(realpath "$2")
timeout_seconds=10
skip_status=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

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
  [[ "$err" == *"usage"* ]] || fail "a bad argument printed '$err' to standard error"
  out=$("$kinreach" extra 2>/dev/null)
  status=$?
  [ "$status" -eq 2 ] && [ -z "$out" ] || fail "an extra argument exited with $status, printing '$out'"
  echo "ok: command line"
}

check_command_line

# --- The terminal session ---------------------------------------------------

if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed (tools/install-deps.sh installs it)"
  exit $skip_status
fi

work=$(mktemp -d)
socket="kinreach-e2e-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# The pane's shell: marks its screen, records the terminal settings around
# the program, then stays so that the screen can still be read.
cat >"$work/pane.sh" <<PANE
export TERM=tmux-256color
cd '$sample' || exit 1
stty -g >'$work/stty-before'
echo SHELL-OUTPUT-BEFORE-KINREACH
'$kinreach'
echo \$? >'$work/status'
stty -g >'$work/stty-after'
echo SHELL-OUTPUT-AFTER-KINREACH
exec sleep 600
PANE

tmux_ start-server \; set-option -g default-terminal tmux-256color \; \
  new-session -d -s e2e -x 80 -y 25 "bash '$work/pane.sh'" || fail "tmux could not start a session"

screen_text() { tmux_ capture-pane -p -t e2e; }
shows() { [[ "$(screen_text)" == *"$1"* ]]; }

# Waits until the pane shows `text`.
wait_for() {
  local text=$1 deadline=$((SECONDS + timeout_seconds))
  while [ $SECONDS -lt $deadline ]; do
    if shows "$text"; then return 0; fi
    sleep 0.1
  done
  echo "--- the pane shows:" >&2
  screen_text >&2
  fail "'$text' did not appear within $timeout_seconds s"
}

expect_absent() {
  if shows "$1"; then
    screen_text >&2
    fail "'$1' is on the screen"
  fi
}

keys() { tmux_ send-keys -t e2e "$@"; }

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

keys Escape
wait_for SHELL-OUTPUT-AFTER-KINREACH
status=$(cat "$work/status")
[ "$status" = 0 ] || fail "the program ended with status $status"
cmp -s "$work/stty-before" "$work/stty-after" ||
  fail "terminal settings changed: $(cat "$work/stty-before") -> $(cat "$work/stty-after")"
wait_for SHELL-OUTPUT-BEFORE-KINREACH  # the shell's screen is back
expect_absent "Identify Starting Individual"
echo "ok: Esc ends the program with status 0 and the terminal as it was"
