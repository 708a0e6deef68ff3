#!/usr/bin/env bash
# Runs the test suite under valgrind's memcheck, in a build folder of its
# own: every test program (the Google Test cases, the benchmark runs) under
# memcheck, children included, and the end-to-end tmux scripts with Kinreach
# under memcheck in its pane. The soak is left out. Fails when a test fails
# or memcheck finds an error; a definite leak counts as one, except in an
# end-to-end run that a signal ended where it found it (see below).
#
# usage: scripts/run-valgrind.sh [BUILD_FOLDER]
#   BUILD_FOLDER  default build-valgrind, made when missing
#   JOBS=n        tests run at once (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-valgrind}
jobs=${JOBS:-$(nproc)}

if ! command -v valgrind >/dev/null 2>&1; then
  echo "run-valgrind.sh: valgrind is not installed (apt-get install valgrind)" >&2
  exit 1
fi

mkdir -p "$folder"
folder=$(realpath "$folder")

# Google Test prints a test parameter that has no printer of its own as its
# raw bytes, the padding between its members included; memcheck sees those
# bytes unset. Only that printer is excused.
# A test may run Kinreach as another user (on a folder it cannot write), who
# may not reach the build folder: the suppressions and the logs go to a
# folder of their own that every user can reach and write in, sticky as /tmp
# is.
logs=$(mktemp -d /tmp/kinreach-memcheck.XXXXXX)
chmod 1777 "$logs"
trap 'rm -rf "$logs"' EXIT
suppressions=$logs/memcheck.supp
cat >"$suppressions" <<'SUPPRESSIONS'
{
   test-parameter-bytes-printed-value
   Memcheck:Value8
   ...
   fun:*PrintBytesInObjectTo*
}
{
   test-parameter-bytes-printed-condition
   Memcheck:Cond
   ...
   fun:*PrintBytesInObjectTo*
}
SUPPRESSIONS

# No gdb server: its pipes would appear in the temporary folders that tests
# look into.
memcheck=(valgrind --tool=memcheck --error-exitcode=99 --vgdb=no --leak-check=full --show-leak-kinds=definite
          --errors-for-leak-kinds=definite --trace-children=yes "--suppressions=$suppressions")

# The test programs: CMake puts the emulator before every test command that
# runs a program it built, and before the test listing of each Google Test
# program at build time.
emulator=$(IFS=';'; echo "${memcheck[*]};--quiet")
echo "== $folder: building"
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKINREACH_SANITIZE=OFF \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" >/dev/null
cmake --build "$folder" -j"$jobs"

# The end-to-end scripts start Kinreach under this command in their tmux
# pane (tests/e2e/tmux_session.sh); its report goes to a log per process,
# since the pane's screen and standard error are under test. Memcheck makes
# the program slow to start, so the scripts wait longer for each screen.
export KINREACH_UNDER="${memcheck[*]} --log-file=$logs/kinreach.%p.log"
export timeout_seconds=60

echo "== $folder: the tests under memcheck, $jobs at a time"
started=$SECONDS
status=0
ctest --test-dir "$folder" --label-exclude soak -j"$jobs" \
  --output-on-failure --timeout 900 || status=1

# A program stopped by a signal cannot give memcheck's exit status, so the
# logs of the end-to-end runs are read too.
shopt -s nullglob
program_logs=("$logs"/kinreach.*.log)
# A pane closed at the end of a script may leave its program writing its log.
for log in "${program_logs[@]}"; do
  pid=${log##*/kinreach.}
  pid=${pid%.log}
  for ((wait = 0; wait < 600 && $(kill -0 "$pid" 2>/dev/null && echo 1 || echo 0); wait++)); do sleep 0.1; done
done
if [ ${#program_logs[@]} -eq 0 ]; then
  echo "run-valgrind.sh: no end-to-end test ran Kinreach under memcheck" >&2
  status=1
fi
# A run ended by a signal's default action (its pane or window closed, a
# SIGTERM) stops wherever the signal finds it, and what it then held only
# in a register, such as a string being grown, shows as lost: for such a run
# only the errors other than leaks count. Every other run counts them all.
errors_in() { sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$1" | tail -n 1; }
leaks_in() { grep -c -E "are (definitely|possibly) lost in loss record" "$1"; }
for log in "${program_logs[@]}"; do
  grep -q "ERROR SUMMARY: 0 errors" "$log" && continue
  if grep -q "Process terminating with default action of signal" "$log" &&
     [ "$(errors_in "$log")" = "$(leaks_in "$log")" ]; then
    echo "--- a run ended by a signal, whose only errors are leaks of what it held then: $log"
    continue
  fi
  echo "--- memcheck found errors in an end-to-end run: $log" >&2
  cat "$log" >&2
  status=1
done

echo "== memcheck: ${#program_logs[@]} end-to-end runs of Kinreach checked, $((SECONDS - started)) s of tests"
if [ $status -eq 0 ]; then echo "Every test passed under memcheck."; else echo "Tests FAILED under memcheck." >&2; fi
exit $status
