#!/usr/bin/env bash
# How the screen reaches the terminal: each painting goes in one write. The
# program runs under strace in a tmux pane through a first screen, a window
# opening, full-screen changes of background and a help screen, and each of
# those screens' texts must stand in one write to the terminal, from its
# first line to its last.
#
# usage: screen_painting_test.sh KINREACH SAMPLE_FOLDER
set -uo pipefail

source "$(dirname "$0")/tmux_session.sh" "$@"

require_tmux
if ! command -v strace >/dev/null 2>&1; then
  [ -n "${CI:-}" ] && { echo "FAIL: strace is not installed (scripts/install-deps.sh installs it)"; exit 1; }
  echo "SKIP: strace is not installed"
  exit $skip_status
fi

trace=$work/writes
# The leak checker of a sanitized build cannot work under a tracer, and would
# end the program with status 1.
traced_under="env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
traced_under+=" strace -f -qq -s 1000000 -e trace=openat,write -o $trace"
kinreach_under="$traced_under${kinreach_under:+ $kinreach_under}"
start_session "$sample"
wait_for "Where is the PAF database located?"
keys Enter
wait_for "Identify Starting Individual"
keys 3
wait_for "Hit <Enter>"
keys Enter
wait_for "4.  Return to System"
keys 4
expect_program_end 0

terminal_fd=$(grep -o 'openat(AT_FDCWD, "/dev/tty", [^)]*) = [0-9]*' "$trace" | head -1 | grep -o '[0-9]*$')
[ -n "$terminal_fd" ] || fail "the program did not open /dev/tty"
terminal_writes=$(grep -E "^[0-9]+ +write\($terminal_fd, " "$trace")

# Each line holds texts from the top and the bottom of one painting.
while IFS='|' read -r first last; do
  grep -F -- "$first" <<<"$terminal_writes" | grep -F -- "$last" >/dev/null ||
    fail "'$first' and '$last' went to the terminal in different writes"
done <<'PAINTINGS'
* Kinreach *|Kinreach reads PAF databases and never changes them.
Where is the PAF database located?|4.  Other
Identify Starting Individual|4.  Return to System
Help Screen|Hit <Enter>
PAINTINGS
echo "ok: the first screen, the windows and the help screen each in one write to the terminal"
