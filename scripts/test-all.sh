#!/usr/bin/env bash
# Builds Kinreach and runs every test: once in a plain build, once built with
# AddressSanitizer and UndefinedBehaviorSanitizer, once under valgrind, then
# the fuzzers for a bounded time. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

run_suite() {  # build-folder, extra cmake arguments...
  local folder=$1
  shift
  echo "== $folder"
  cmake -S . -B "$folder" "$@" >/dev/null || return 1
  cmake --build "$folder" -j"$jobs" || return 1
  ctest --test-dir "$folder" --output-on-failure -j"$jobs" --timeout 300 || return 1
}

status=0
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKINREACH_SANITIZE=ON || status=1

# The whole suite once more with every test program, and Kinreach in the
# end-to-end tests, under valgrind's memcheck.
echo "== valgrind"
bash scripts/run-valgrind.sh || status=1

# A minute or so of fuzzing of the database readers, the date codec and the
# key decoder.
echo "== fuzz"
FUZZ_SECONDS=${FUZZ_SECONDS:-25} bash scripts/run-fuzzers.sh || status=1

if [ $status -eq 0 ]; then echo "All test suites passed."; else echo "Some tests FAILED." >&2; fi
exit $status
