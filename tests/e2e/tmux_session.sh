# Helpers for the end-to-end tests: the built program in a private tmux
# server with one pane, keys sent with send-keys, the screen read back with
# capture-pane. Source this file with the test's arguments,
#   source "$(dirname "$0")/tmux_session.sh" "$@"
# which gives `kinreach` (the program) and `sample` (a private copy of the
# sample database's folder) from the first two; then call start_session.
#
# start_session FOLDER [COLUMNS ROWS]: starts the program in FOLDER in a pane
# of that size (80 x 25 by default; KINREACH_E2E_ROWS in the environment
# sets the default rows, and 24 runs a test in a window one row short of the
# screen, which leaves one of the screen's rows out: see "Text at a place
# on the screen"). The pane's shell marks its screen,
# records the terminal settings before and after the program and its exit
# status in $work, then stays so that the screen can still be read. Before
# the call, `pane_path_prefix` puts folders before PATH in the pane,
# `program_stderr` names a file for the program's standard error,
# `program_args` holds the program's arguments, quoted for the shell, and
# `pane_term` the terminal type the program is given (tmux-256color).
# `pane_output_log`, when not empty, names a file that receives every byte
# the pane's programs write to the terminal, from the start.
# `pane_job_control`, when not empty, gives the pane's shell job control
# (set -m): the program runs in a process group of its own, the terminal's
# foreground, so that Ctrl+C and Ctrl+Z reach it alone. When the program
# stops, the shell records the terminal settings in $work/stty-stopped,
# prints SHELL-OUTPUT-WHILE-STOPPED-1 (-2 the second time) and waits for a
# line (continue_program) before it brings the program back with fg; this
# up to two times. (The
# shell catches SIGINT, so that a program brought back and ended by Ctrl+C
# does not end the shell with it.)
# KINREACH_UNDER, when set in the environment, is a command put before the
# program's on the pane's command line, such as a memory checker with its
# options (words separated by blanks, no quoting).

kinreach=$(realpath "$1")
sample=$(realpath "$2")
# The keys typed and the screens read back are UTF-8.
export LC_ALL=C.UTF-8

timeout_seconds=${timeout_seconds:-10}
poll_seconds=0.05
pane_path_prefix=${pane_path_prefix:-}
program_stderr=${program_stderr:-}
program_args=${program_args:-}
pane_term=${pane_term:-tmux-256color}
pane_job_control=${pane_job_control:-}
pane_output_log=${pane_output_log:-}
kinreach_under=${KINREACH_UNDER:-}
default_rows=${KINREACH_E2E_ROWS:-25}
pane_rows=$default_rows  # the pane's height now
skip_status=77

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_tmux() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed (scripts/install-deps.sh installs it)"
    exit $skip_status
  fi
}

work=$(mktemp -d)
# Each session counts in a copy of the sample of its own: two sessions run at
# once (a test and its 80 x 24 twin) would otherwise meet in the folder's lock.
cp -R "$sample" "$work/sample-copy"
sample=$work/sample-copy
# Each session has a server of its own: a server told to end may still be
# going when the next session starts, and a new client that reaches the
# ending server fails with "server exited unexpectedly".
sessions_started=0
socket="kinreach-e2e-$$-0"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

start_session() {
  local folder=$1 columns=${2:-80} rows=${3:-$default_rows}
  pane_rows=$rows
  # Up to two stops. A program brought back with fg and ended by Ctrl+C
  # ends the shell's compound command there, with status 130, and the shell
  # carries on after it; hence the status is taken after `fi`, and no loop.
  local stopped_steps= stop
  if [ -n "$pane_job_control" ]; then
    for stop in 1 2; do
      stopped_steps+="if [ \$status = $((128 + 20)) ]; then
  stty -g >'$work/stty-stopped'
  echo SHELL-OUTPUT-WHILE-STOPPED-$stop
  read -r _
  fg
else
  (exit \$status)
fi
status=\$?
"
    done
  fi
  cat >"$work/pane.sh" <<PANE
${pane_job_control:+set -m; trap : INT}
export TERM=$pane_term
cd '$folder' || exit 1
${pane_path_prefix:+export PATH='$pane_path_prefix':\$PATH}
stty -g >'$work/stty-before'
echo SHELL-OUTPUT-BEFORE-KINREACH
${kinreach_under:+$kinreach_under }'$kinreach' $program_args ${program_stderr:+2>'$program_stderr'}
status=\$?
${stopped_steps}
echo \$status >'$work/status'
stty -g >'$work/stty-after'
echo SHELL-OUTPUT-AFTER-KINREACH
exec sleep 600
PANE
  sessions_started=$((sessions_started + 1))
  socket="kinreach-e2e-$$-$sessions_started"
  local log_output=()
  [ -n "$pane_output_log" ] && log_output=(\; pipe-pane -O -t e2e "cat >>'$pane_output_log'")
  tmux_ start-server \; set-option -g default-terminal tmux-256color \; \
    new-session -d -s e2e -x "$columns" -y "$rows" "bash '$work/pane.sh'" "${log_output[@]}" ||
    fail "tmux could not start a session"
}

screen_text() { tmux_ capture-pane -p -t e2e; }
shows() { [[ "$(screen_text)" == *"$1"* ]]; }

# Waits until the pane shows `text`.
wait_for() {
  local text=$1 deadline=$((SECONDS + timeout_seconds))
  while [ $SECONDS -lt $deadline ]; do
    if shows "$text"; then return 0; fi
    sleep "$poll_seconds"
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

# Waits for the program to end and checks that it ended with `status` and
# gave the terminal back as it was: the same settings, the shell's screen.
expect_program_end() {
  local expected=$1 status
  wait_for SHELL-OUTPUT-AFTER-KINREACH
  status=$(cat "$work/status")
  [ "$status" = "$expected" ] || fail "the program ended with status $status, not $expected"
  cmp -s "$work/stty-before" "$work/stty-after" ||
    fail "terminal settings changed: $(cat "$work/stty-before") -> $(cat "$work/stty-after")"
  wait_for SHELL-OUTPUT-BEFORE-KINREACH  # the shell's screen is back
}

# Ends the program with Esc at the starting-individual menu and checks that
# it ended with status 0 and gave the terminal back as it was.
leave_and_check_terminal() {
  keys Escape
  expect_program_end 0
  expect_absent "Identify Starting Individual"
}

# Ends the session's tmux server, so that start_session can start another.
stop_session() {
  tmux_ kill-server >/dev/null 2>&1
  rm -f "$work/status" "$work/stty-before" "$work/stty-after"
}

# Copies the database files of `sample` into the new folder `folder`, so
# that a session never writes next to the shared sample.
copy_sample() {
  local sample_folder=$1 folder=$2
  mkdir -p "$folder" || fail "cannot make $folder"
  cp "$sample_folder"/INDIV2.DAT "$sample_folder"/MARR2.DAT "$sample_folder"/NAME2.DAT "$folder"/ ||
    fail "cannot copy the sample database into $folder"
}

# With pane_job_control: waits until the program has stopped for the first
# (or the `count`th) time and the shell waits; then lets the shell bring it
# back.
wait_stopped() { wait_for "SHELL-OUTPUT-WHILE-STOPPED-${1:-1}"; }
continue_program() { keys Enter; }

resize_session() {
  pane_rows=$2
  tmux_ resize-window -t e2e -x "$1" -y "$2"
}

# --- Text at a place on the screen ---------------------------------------
# Rows and columns are 1-based, counted in characters of the screen. In a
# pane one row short of the screen (24 rows), the row that wait_at and
# expect_at are given is the screen's: it stands on that pane row, or on the
# one above when the window leaves out a row above it, and row 25 on pane
# row 24 alone. pane_row and text_at take the pane's own rows.

pane_row() { tmux_ capture-pane -p -N -t e2e | sed -n "${1}p"; }

# The pane rows on which screen row `row` may stand.
pane_rows_of() {
  local row=$1
  if [ "$pane_rows" != 24 ]; then
    echo "$row"
    return
  fi
  [ "$row" -le 24 ] && echo "$row"
  [ "$row" -gt 1 ] && echo $((row - 1))
}

# Whether `text` stands at `row` from `column`.
shows_at() {
  local row=$1 column=$2 text=$3 candidate
  for candidate in $(pane_rows_of "$row"); do
    [ "$(text_at "$candidate" "$column" ${#text})" = "$text" ] && return 0
  done
  return 1
}

text_at() {
  local LC_ALL=C.UTF-8
  local row=$1 column=$2 length=$3 line
  line=$(pane_row "$row")
  printf '%s' "${line:$((column - 1)):$length}"
}

# Waits until `text` stands at `row` from `column`.
wait_at() {
  local LC_ALL=C.UTF-8
  local row=$1 column=$2 text=$3 deadline=$((SECONDS + timeout_seconds))
  while [ $SECONDS -lt $deadline ]; do
    shows_at "$row" "$column" "$text" && return 0
    sleep "$poll_seconds"
  done
  echo "--- the pane shows:" >&2
  screen_text >&2
  fail "row $row, column $column shows '$(text_at "$row" "$column" ${#text})', not '$text'"
}

expect_at() {
  local LC_ALL=C.UTF-8
  local row=$1 column=$2 text=$3
  shows_at "$row" "$column" "$text" && return 0
  echo "--- the pane shows:" >&2
  screen_text >&2
  fail "row $row, column $column shows '$(text_at "$row" "$column" ${#text})', not '$text'"
}

# --- A screen centred in a larger pane -----------------------------------

# The pane's size, and where the screen's row 1, column 1 stands in it
# (1-based): centred, at the top left when the pane is no larger.
set_pane_size() {
  columns=$1 rows=$2
  top=$(((rows > 25 ? rows - 25 : 0) / 2 + 1))
  left=$(((columns > 80 ? columns - 80 : 0) / 2 + 1))
}

# Text at a screen position, row and column counted on the screen.
screen_wait_at() { wait_at $(($1 + top - 1)) $(($2 + left - 1)) "$3"; }
screen_expect_at() { expect_at $(($1 + top - 1)) $(($2 + left - 1)) "$3"; }

# --- Menus and the mouse ---------------------------------------------------

# The menus draw the highlighted line white on black.
menu_select_colours=$'\e[97m\e[40m'

# The text of each line drawn in the select colours, blanks at its end
# removed, one per line of output.
highlighted_lines() {
  local line
  while IFS= read -r line; do
    [[ "$line" == *"$menu_select_colours"* ]] || continue
    line=${line#*"$menu_select_colours"}
    line=${line%%$'\e'*}
    printf '%s\n' "${line%"${line##*[! ]}"}"
  done < <(tmux_ capture-pane -p -e -t e2e)
}

# Waits until `text` is the one highlighted menu line.
wait_highlighted() {
  local text=$1 deadline=$((SECONDS + timeout_seconds))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(highlighted_lines)" = "$text" ] && return 0
    sleep "$poll_seconds"
  done
  echo "--- the pane shows:" >&2
  screen_text >&2
  fail "the highlighted menu lines are '$(highlighted_lines)', not '$text'"
}

# Mouse reports as a terminal sends them in SGR mode: ESC [ < button ; column
# ; row, then M for a press or m for a release. The program counts a change
# of row as motion, so the tests send every report at one cell.
mouse_column=40
mouse_row=12
mouse_report() { keys -l $'\e[<'"$1;$mouse_column;$mouse_row$2"; }
wheel_down() { mouse_report 65 M; }
wheel_up() { mouse_report 64 M; }
# A click as a hand makes it: the release a moment after the press.
left_click() {
  mouse_report 0 M
  sleep 0.1
  mouse_report 0 m
}

# --- The pane's modes and the program's process ---------------------------

# Alternate screen, mouse modes (any, standard, button, all motion, SGR
# reports), cursor shown, keypad modes (application keypad, cursor keys).
pane_modes() {
  tmux_ display -p -t e2e \
    '#{alternate_on} #{mouse_any_flag} #{mouse_standard_flag} #{mouse_button_flag} #{mouse_all_flag} #{mouse_sgr_flag} #{cursor_flag} #{keypad_flag} #{keypad_cursor_flag}'
}
# The shell's screen: no alternate screen, no mouse mode, the cursor shown,
# the keypad as the terminal starts.
shell_modes="0 0 0 0 0 0 1 0 0"

# While a menu waits: the program's own screen, mouse reports in SGR form.
expect_menu_modes() {
  local alternate any _ sgr
  read -r alternate any _ _ _ sgr _ <<<"$(pane_modes)"
  [ "$alternate$any$sgr" = 111 ] || fail "while a menu waits the pane's modes are '$(pane_modes)'"
}

expect_shell_modes() {
  local modes
  modes=$(pane_modes)
  [ "$modes" = "$shell_modes" ] || fail "outside the program the pane's modes are '$modes', not '$shell_modes'"
}

# The program's process id: the pane shell's child.
program_pid() {
  local shell_pid
  shell_pid=$(tmux_ display -p -t e2e '#{pane_pid}') || return 1
  pgrep -P "$shell_pid" | head -n 1
}

# --- A long count ------------------------------------------------------------

# Writes with kinreach-mkdb (`mkdb`) into `folder` a pedigree whose
# generations double: RINs 2k and 2k + 1 are both children of marriage
# k + 1, of RINs 2k + 2 and 2k + 3, so that list file n holds 2^n lines. A
# count of RIN 1 writes list files 1 to `generations`, then the empty one.
write_pedigree() {
  local mkdb=$1 folder=$2 generations=$3 k rin
  {
    printf 'individual 1\n  surname Kin\n  parents 1\n'
    for ((k = 1; k <= generations; k++)); do
      for rin in $((2 * k)) $((2 * k + 1)); do
        printf 'individual %d\n  surname Kin\n' "$rin"
        [ $k -lt $generations ] && printf '  parents %d\n' $((k + 1))
      done
    done
    for ((k = 1; k <= generations; k++)); do printf 'marriage %d %d %d\n' "$k" $((2 * k)) $((2 * k + 1)); done
  } >"$work/pedigree-$generations.txt"
  "$mkdb" "$work/pedigree-$generations.txt" "$folder" >/dev/null || fail "kinreach-mkdb could not write the pedigree"
}

# Waits until file `path` exists.
wait_for_file() {
  local path=$1 deadline=$((SECONDS + timeout_seconds))
  until [ -e "$path" ]; do
    [ $SECONDS -lt $deadline ] || fail "$path did not appear within $timeout_seconds s"
    sleep 0.02
  done
}

# Fails when the folder holds a generation list file.
expect_no_list_files() {
  local left
  left=$(cd "$1" && ls -A | grep -iE '^KR0[0-9]+\.LST$')
  [ -z "$left" ] || fail "list files left in $1: $(echo $left)"
}

# --- Roads through the dialogue ------------------------------------------

# From the starting-individual menu: "1.  Know RIN", `rin` typed, and the
# individual accepted; the output-destination menu comes next.
know_rin_accepted() {
  local rin=$1
  keys 1
  wait_at 20 1 "Which RIN?"
  keys -l "$rin"
  keys Enter
  wait_at 23 1 "RIN = $rin  Is this the individual? (Y/N)"
  keys y
}

# The report file of RIN 1 of the sample database, lines ended by CR LF.
sample_rin_one_report() {
  printf '%s\r\n' \
    "                           Thornby, Elin Renée RIN: 1" \
    "   Generation #  2 has      2 for 100.000000 percent out of             2" \
    "   Generation #  3 has      4 for 100.000000 percent out of             4" \
    "   Generation #  4 has      5 for  62.500000 percent out of             8" \
    "   Generation #  5 has     10 for  62.500000 percent out of            16" \
    "   Generation #  6 has     12 for  37.500000 percent out of            32" \
    "   Generation #  7 has      8 for  12.500000 percent out of            64" \
    "   Generation #  8 has      4 for   3.125000 percent out of           128" \
    "   Generation #  9 has      4 for   1.562500 percent out of           256" \
    "" \
    "                   Generation # 9 is the last generation." \
    "                   There are no entries in generation # 10 "
}
