#!/usr/bin/env bash
# kinreach-count's start from a royal-style .ged against the same start from
# the folder it imports to, as whole processes: the pedigree of
# bench/royal_gedcom.py (3 000 individuals with names, titles, dates and
# places, about fifty generations of cousins), written to a file, imported
# by kinreach-import into a database folder, then counted from each by
# turns for the youngest individual (RIN 3000).
#
# Each round runs `perf stat -r REPEATS` on the .ged and on the folder, the
# .ged first in odd rounds and the folder first in even ones, so that a
# load on the shared machine that comes and goes falls on both alike; the
# round's ratio of the two elapsed times is taken. The script prints each
# round, then the medians of RUNS rounds (elapsed and CPU, milliseconds,
# and page faults), the median of the rounds' ratios, and the ratio of the
# lowest elapsed time of each: a load only ever adds to a time, so the
# lowest of many comes nearest to a start's own cost. A bare start of the
# program (--version) is timed beside them, for what every start costs.
#
# usage: gedcom_start.sh BUILD [RUNS [REPEATS]]
set -euo pipefail

build=$(cd "${1:?usage: gedcom_start.sh BUILD [RUNS [REPEATS]]}" && pwd)
runs=${2:-9}
repeats=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
command -v perf >/dev/null || { echo "perf is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/royal_gedcom.py" > "$work/royal.ged"
"$build/kinreach-import" "$work/royal.ged" "$work/royal" > /dev/null 2>&1
start=3000

# "ELAPSED_MS CPU_MS FAULTS" of REPEATS runs of kinreach-count with `$@`.
measure() {
  perf stat -r "$repeats" -e task-clock,page-faults "$build/kinreach-count" "$@" 2>&1 > /dev/null |
    awk '/ task-clock/ { cpu = $1 } / page-faults/ { faults = $1 } / seconds time elapsed/ { elapsed = $1 * 1000 }
         END { printf "%.3f %.3f %d\n", elapsed, cpu, faults }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
lowest() { sort -g | head -1; }

: > "$work/rounds"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-6s %22s %22s %22s %7s\n' round ".ged ms (cpu, faults)" "folder ms (cpu, faults)" "bare ms (cpu, faults)" ratio
for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 1 ]; then
    ged=$(measure "$work/royal.ged" "$start"); folder=$(measure "$work/royal" "$start")
  else
    folder=$(measure "$work/royal" "$start"); ged=$(measure "$work/royal.ged" "$start")
  fi
  bare=$(measure --version)
  read -r ge gc gf <<< "$ged"; read -r fe fc ff <<< "$folder"; read -r be bc bf <<< "$bare"
  ratio=$(awk -v a="$ge" -v b="$fe" 'BEGIN { printf "%.2f", a / b }')
  echo "$ge $gc $gf $fe $fc $ff $be $bc $bf $ratio" >> "$work/rounds"
  printf '%-6s %8.2f (%5.2f, %5d) %8.2f (%5.2f, %5d) %8.2f (%5.2f, %5d) %7s\n' \
    "$round" "$ge" "$gc" "$gf" "$fe" "$fc" "$ff" "$be" "$bc" "$bf" "$ratio"
done
column() { awk -v c="$1" '{ print $c }' "$work/rounds"; }
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "medians: .ged $(column 1 | median) ms (cpu $(column 2 | median), faults $(column 3 | median));" \
  "folder $(column 4 | median) ms (cpu $(column 5 | median), faults $(column 6 | median));" \
  "bare $(column 7 | median) ms (cpu $(column 8 | median))"
echo "median ratio of the rounds: $(column 10 | median)"
echo "lowest against lowest: $(awk -v a="$(column 1 | lowest)" -v b="$(column 4 | lowest)" 'BEGIN { printf "%.2f (%.2f against %.2f ms)", a / b, a, b }')"
