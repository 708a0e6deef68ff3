#!/usr/bin/env bash
# The interactive count timed and measured in the real program, in an
# 80 x 25 tmux pane: each run starts the program in a copy of the
# database's folder, takes RIN by "Know RIN" and either counts it to the
# screen or cancels at the output menu, and leaves. The count's cost from
# the output menu's key to its closing lines is the CPU time (perf stat's
# task-clock) of a session that counts less that of one that cancels, the
# medians of RUNS runs of each; the peak resident memory of the whole
# program comes from /usr/bin/time. Beside each run, the tight count
# (kinreach_tight_count, built beside the program) counts once in a process
# of its own on a fresh copy of the database, as the program does, and the
# ratio of the two medians is given.
#
# usage: count_in_program.sh KINREACH DATABASE_FOLDER RIN [RUNS]
#   (build/kinreach_count_databases makes the benchmark's databases)
set -uo pipefail

runs=${4:-7}
program=$1
database=$(realpath "$2")
rin=$3
source "$(dirname "$0")/../tests/e2e/tmux_session.sh" "$program" "$database"
require_tmux
timeout_seconds=60

# One session under the command `$1`: RIN $rin counted to the screen, or
# with `$2` = cancel, the output menu cancelled.
session() {
  local folder="$work/db"
  rm -rf "$folder"
  copy_sample "$database" "$folder"
  kinreach_under=$1
  start_session "$folder"
  wait_for "Where is the PAF database located?"
  keys 1
  wait_for "Identify Starting Individual"
  know_rin_accepted "$rin"
  wait_for "What is the location of the output?"
  if [ "${2:-}" = cancel ]; then
    keys 4
  else
    keys 1
    wait_for "is the last generation."
    wait_for "Hit <Enter>"
    keys Enter
  fi
  wait_for "Identify Starting Individual"
  keys Escape
  wait_for SHELL-OUTPUT-AFTER-KINREACH
  stop_session
}

# The task-clock milliseconds of a session, from perf stat's CSV.
cpu_ms() {
  session "perf stat -x, -e task-clock -o $work/stat" "$@"
  awk -F, '/task-clock/ { print $1 }' "$work/stat"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The tight count's milliseconds, once on a fresh copy of the database.
tight_ms() {
  rm -rf "$work/tight"
  copy_sample "$database" "$work/tight"
  "$(dirname "$program")/kinreach_tight_count" "$work/tight" "$rin"
}

counted=()
cancelled=()
tight=()
peaks=()
for run in $(seq "$runs"); do
  counted+=("$(cpu_ms)")
  cancelled+=("$(cpu_ms cancel)")
  tight+=("$(tight_ms)")
  session "/usr/bin/time -f %M -o $work/peak"
  peaks+=("$(tail -1 "$work/peak")")
done
with=$(printf '%s\n' "${counted[@]}" | median)
without=$(printf '%s\n' "${cancelled[@]}" | median)
echo "CPU ms counting: ${counted[*]}; median $with"
echo "CPU ms cancelling: ${cancelled[*]}; median $without"
tightest=$(printf '%s\n' "${tight[@]}" | median)
echo "the count, key to closing lines: $(awk -v a="$with" -v b="$without" 'BEGIN { printf "%.2f", a - b }') ms"
echo "the tight count once: ${tight[*]}; median $tightest ms"
echo "ratio to the tight count: $(awk -v a="$with" -v b="$without" -v t="$tightest" 'BEGIN { printf "%.2f", (a - b) / t }')"
echo "peak resident KiB: ${peaks[*]}; median $(printf '%s\n' "${peaks[@]}" | median)"
