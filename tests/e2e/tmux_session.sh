# Helpers for the end-to-end tests: the built program in a private tmux
# server with one pane, keys sent with send-keys, the screen read back with
# capture-pane. Source this file, then call start_session.
#
# start_session FOLDER [COLUMNS ROWS]: starts the program in FOLDER in a pane
# of that size (80 x 25 by default). The pane's shell marks its screen,
# records the terminal settings before and after the program and its exit
# status in $work, then stays so that the screen can still be read.

timeout_seconds=${timeout_seconds:-10}
skip_status=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_tmux() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed (tools/install-deps.sh installs it)"
    exit $skip_status
  fi
}

work=$(mktemp -d)
socket="kinreach-e2e-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

start_session() {
  local folder=$1 columns=${2:-80} rows=${3:-25}
  cat >"$work/pane.sh" <<PANE
export TERM=tmux-256color
cd '$folder' || exit 1
stty -g >'$work/stty-before'
echo SHELL-OUTPUT-BEFORE-KINREACH
'$kinreach'
echo \$? >'$work/status'
stty -g >'$work/stty-after'
echo SHELL-OUTPUT-AFTER-KINREACH
exec sleep 600
PANE
  tmux_ start-server \; set-option -g default-terminal tmux-256color \; \
    new-session -d -s e2e -x "$columns" -y "$rows" "bash '$work/pane.sh'" || fail "tmux could not start a session"
}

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

# Ends the program with Esc at the starting-individual menu and checks that
# it ended with status 0 and gave the terminal back as it was.
leave_and_check_terminal() {
  keys Escape
  wait_for SHELL-OUTPUT-AFTER-KINREACH
  local status
  status=$(cat "$work/status")
  [ "$status" = 0 ] || fail "the program ended with status $status"
  cmp -s "$work/stty-before" "$work/stty-after" ||
    fail "terminal settings changed: $(cat "$work/stty-before") -> $(cat "$work/stty-after")"
  wait_for SHELL-OUTPUT-BEFORE-KINREACH  # the shell's screen is back
  expect_absent "Identify Starting Individual"
}
