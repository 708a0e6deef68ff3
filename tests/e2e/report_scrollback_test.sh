#!/usr/bin/env bash
# A report of 79 generations read back in the real program: at the final
# prompt the heading has scrolled away and row 25 offers the scroll keys;
# Home and PgUp bring the heading back, End returns to the closing lines,
# the wheel scrolls three rows a step, and another key ends the report with
# the menu back.
#
# usage: report_scrollback_test.sh KINREACH SAMPLE_FOLDER KINREACH_MKDB
set -uo pipefail

mkdb=$(realpath "$3")
source "$(dirname "$0")/tmux_session.sh" "$@"
require_tmux

# RIN k has the one parent k + 1 up to RIN 80: generations 2 to 80.
chain_description() {
  local rin
  for ((rin = 1; rin <= 80; rin++)); do
    printf 'individual %d\n  surname Kin\n  given Person%d\n' "$rin" "$rin"
    [ $rin -lt 80 ] && printf '  parents %d\n' "$rin"
  done
  for ((rin = 1; rin < 80; rin++)); do printf 'marriage %d %d 0\n' "$rin" $((rin + 1)); done
}
chain_description >"$work/chain.txt"
folder="$work/chain"
"$mkdb" "$work/chain.txt" "$folder" >/dev/null || fail "kinreach-mkdb could not write the chain"

heading="Kin, Person1 RIN: 1"
heading_column=31
last_line="Generation # 80 is the last generation."
hint="PgUp/PgDn/Home/End: scroll the report"
# The rows a page step moves: all above the prompt; in a pane one row short
# of the screen, one fewer.
page=$((pane_rows < 25 ? 23 : 24))
# The report has 97 rows: the heading, a row for each of generations 2 to
# 67, two for each of 68 to 80, an empty row and the two closing lines.
last_top=$((97 - page))
generation_start() { printf '   Generation #%3d has' "$1"; }

start_session "$folder"
wait_for "Where is the PAF database located?"
keys 1
wait_for "Identify Starting Individual"
know_rin_accepted 1
wait_for "What is the location of the output?"
keys 1
wait_at 22 20 "$last_line"
wait_at 25 1 "Hit <Enter>"
wait_at 25 43 "$hint"
expect_absent "$heading"
echo "ok: the long report ends with the prompt and the scroll hint on row 25, the heading scrolled away"

keys Home
wait_at 1 "$heading_column" "$heading"
expect_at 2 1 "   Generation #  2 has      1 for  50.000000 percent out of             2"
expect_absent "$last_line"
expect_at 25 43 "$hint"
echo "ok: Home shows the heading on row 1"

keys End
wait_at 22 20 "$last_line"
expect_absent "$heading"
echo "ok: End returns to the closing lines"

keys PageUp PageUp PageUp
wait_at 1 1 "$(generation_start $((last_top - 3 * page + 1)))"
expect_absent "$heading"
keys PageUp
wait_at 1 "$heading_column" "$heading"
keys PageDown
wait_at 1 1 "$(generation_start $((page + 1)))"
echo "ok: PgUp goes back a window at a time to the heading, PgDn forward again"

wheel_down
wait_at 1 1 "$(generation_start $((page + 4)))"
wheel_up
wheel_up
wait_at 1 1 "$(generation_start $((page - 2)))"
expect_at 25 43 "$hint"
echo "ok: the wheel scrolls three rows a step"

keys Enter
wait_for "Identify Starting Individual"
expect_absent "Hit <Enter>"
ls "$folder" | grep -qi '\.lst$' && fail "list files left behind: $(ls "$folder")"
echo "ok: another key ends the report and the menu is back"

leave_and_check_terminal
echo "ok: the program ends and gives the terminal back"
