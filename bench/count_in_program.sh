#!/usr/bin/env bash
# The interactive count timed and measured in the real program, in an
# 80 x 25 tmux pane: each session starts the program under perf stat in a
# copy of the database's folder, takes RIN by "Know RIN", counts it to the
# screen and leaves. The program's CPU time (perf stat's task-clock) is
# counted only from the output menu's key to the closing lines: the
# counter is switched on while the program waits at the output menu and
# off once "Hit <Enter>" stands on the screen, so the figure is the count
# itself, with its painting, and nothing of the start or the way out. The
# tight count (kinreach_tight_count, built beside the program) counts in a
# process of its own on a fresh copy of the database, as the program does,
# timing itself from the pedigree read to its last list file written.
# Round by round the two take turns (program first in odd rounds, the tight
# count first in even ones), so that a load on the shared machine that
# comes and goes falls on both alike; each round's ratio of the two is
# taken, and the medians and quartiles of RUNS rounds are given, with the
# load average before and after, and the ratio of the lowest of each: on a
# shared machine a load only ever adds to a time, so the lowest of many
# comes nearest to the count's own cost. The peak resident memory of the whole
# program comes from /usr/bin/time, in a session of its own each round.
#
# Both run on one CPU, the same for both (the last one, or COUNT_CPU from
# the environment, which may also name several for taskset, such as 0-14),
# so that neither meets a core the other never does.
# With COUNT_INSTRUCTIONS=1 in the environment, one session more and one
# tight count more run under callgrind, which counts the user-space
# instructions of the count's function in each (the kernel's work is not
# in them): a figure that no load on the machine moves. The count runs
# some fifty times slower there, so that a short count's progress may show
# and add its painting where a count at full speed never shows it.
#
# usage: count_in_program.sh KINREACH DATABASE_FOLDER RIN [RUNS]
#   (build/kinreach_count_databases makes the benchmark's databases)
set -uo pipefail

runs=${4:-15}
program=$1
database=$(realpath "$2")
rin=$3
source "$(dirname "$0")/../tests/e2e/tmux_session.sh" "$program" "$database"
require_tmux
timeout_seconds=60
command -v perf >/dev/null || fail "perf is not installed"
cpu=${COUNT_CPU:-$(($(nproc) - 1))}
on_cpu="taskset -c $cpu"

# perf stat's control: "enable" and "disable" go down one FIFO, perf's
# "ack" comes back up the other. Both are held open here for read and
# write, so that neither open waits for the other side.
mkfifo "$work/perf-control" "$work/perf-ack"
exec 7<>"$work/perf-control" 8<>"$work/perf-ack"
switch_counter() {
  echo "$1" >&7
  read -r -t 10 _ <&8 || fail "perf stat did not answer '$1'"
}
counted_under="$on_cpu perf stat --delay=-1 --control fifo:$work/perf-control,$work/perf-ack -e task-clock -x, -o $work/stat"

# One session under the command `$1`, RIN $rin counted to the screen;
# `$2` = counter, the counter on from the output menu's key to the
# closing lines.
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
  [ "${2:-}" = counter ] && switch_counter enable
  keys 1
  wait_for "is the last generation."
  wait_for "Hit <Enter>"
  [ "${2:-}" = counter ] && switch_counter disable
  keys Enter
  wait_for "Identify Starting Individual"
  keys Escape
  wait_for SHELL-OUTPUT-AFTER-KINREACH
  stop_session
}

# The program's task-clock milliseconds from the key to the closing lines,
# into `p` (not in a subshell: each session's tmux server needs a name of
# its own).
program_ms() {
  session "$counted_under" counter
  p=$(awk -F, '/task-clock/ { print $1 }' "$work/stat")
}

# The tight count's milliseconds, once on a fresh copy of the database:
# all, user and system.
tight_ms() {
  rm -rf "$work/tight"
  copy_sample "$database" "$work/tight"
  $on_cpu "$(dirname "$program")/kinreach_tight_count" "$work/tight" "$rin"
}

# Median and quartiles (nearest rank) of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 }
    function at(p) { i = int(p * NR + 0.999999); return v[i < 1 ? 1 : i] }
    END { printf "median %.3f (quartiles %.3f to %.3f, %d runs)", at(0.5), at(0.25), at(0.75), NR }'
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
counted=()
tight=()
tight_user=()
tight_system=()
ratios=()
peaks=()
for round in $(seq "$runs"); do
  if ((round % 2)); then
    program_ms
    read -r t tu ts < <(tight_ms)
  else
    read -r t tu ts < <(tight_ms)
    program_ms
  fi
  counted+=("$p")
  tight+=("$t")
  tight_user+=("$tu")
  tight_system+=("$ts")
  ratios+=("$(awk -v p="$p" -v t="$t" 'BEGIN { printf "%.3f", p / t }')")
  session "/usr/bin/time -f %M -o $work/peak"
  peaks+=("$(tail -1 "$work/peak")")
done
echo "on CPU $cpu; load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "the program's count, key to closing lines, CPU ms: ${counted[*]}"
echo "  $(printf '%s\n' "${counted[@]}" | spread)"
echo "the tight count, CPU ms: ${tight[*]}"
echo "  $(printf '%s\n' "${tight[@]}" | spread)"
echo "  user $(printf '%s\n' "${tight_user[@]}" | spread)"
echo "  system $(printf '%s\n' "${tight_system[@]}" | spread)"
echo "ratio of each round's two: ${ratios[*]}"
echo "  $(printf '%s\n' "${ratios[@]}" | spread)"
lowest() { sort -g | head -1; }
counted_lowest=$(printf '%s\n' "${counted[@]}" | lowest)
tight_lowest=$(printf '%s\n' "${tight[@]}" | lowest)
echo "the lowest: the program's count $counted_lowest ms, the tight count $tight_lowest ms," \
  "ratio $(awk -v p="$counted_lowest" -v t="$tight_lowest" 'BEGIN { printf "%.3f", p / t }')"
echo "peak resident KiB: ${peaks[*]}"
echo "  $(printf '%s\n' "${peaks[@]}" | spread)"

# The instructions that callgrind's output file `$1` counted.
instructions() { awk '/^summary:/ { print $2 }' "$1"; }

if [ "${COUNT_INSTRUCTIONS:-}" = 1 ]; then
  command -v valgrind >/dev/null || fail "valgrind is not installed"
  callgrind="valgrind --tool=callgrind --callgrind-out-file"
  session "$callgrind=$work/program.callgrind --toggle-collect=kinreach::driver::CountGenerations*"
  rm -rf "$work/tight"
  copy_sample "$database" "$work/tight"
  $callgrind="$work/tight.callgrind" "--toggle-collect=kinreach::bench::TightCount*" \
    "$(dirname "$program")/kinreach_tight_count" "$work/tight" "$rin" >/dev/null 2>&1 ||
    fail "the tight count failed under callgrind"
  counted_instructions=$(instructions "$work/program.callgrind")
  tight_instructions=$(instructions "$work/tight.callgrind")
  echo "instructions in user space (callgrind): the program's count $counted_instructions," \
    "the tight count $tight_instructions," \
    "ratio $(awk -v p="$counted_instructions" -v t="$tight_instructions" 'BEGIN { printf "%.3f", p / t }')"
fi
