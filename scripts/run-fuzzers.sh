#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# bounded time from a copy of its seed corpus. Fails on any crash, leak,
# timeout or out-of-memory; the input that caused it is left in
# build-fuzz/artifacts/<target>/. Skips, and succeeds, when clang or its
# fuzzer runtime is not installed.
#   FUZZ_SECONDS=35 scripts/run-fuzzers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-35}
build=build-fuzz

skip() {
  echo "fuzz: skipped — clang with libFuzzer is not installed"
  exit 0
}

# clang++ can link a fuzzer only when the fuzzer runtime is there.
fuzzer_runtime_works() {
  local probe
  probe=$(mktemp -d)
  printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' >"$probe/probe.cpp"
  local status=0
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1 || status=1
  rm -rf "$probe"
  return $status
}

command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 || skip
fuzzer_runtime_works || skip

# target:max_len
targets=(
  "database:12036"
  "date_codec:68"
  "key_decoder:512"
  "gedcom:131072"
)

echo "== fuzz: building in $build"
cmake -S . -B "$build" -DKINREACH_FUZZ=ON -DKINREACH_TESTS=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
names=()
for entry in "${targets[@]}"; do names+=("${entry%%:*}_fuzzer"); done
cmake --build "$build" -j"$(nproc)" --target "${names[@]}" >/dev/null

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  max_len=${entry##*:}
  work="$build/corpus-run/$name"
  artifacts="$build/artifacts/$name/"
  log="$build/fuzz-$name.log"
  rm -rf "$work"
  mkdir -p "$work" "$artifacts"
  cp fuzz/corpus/"$name"/* "$work"/
  echo "== fuzz: $name for ${seconds}s"
  if "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts" "$work" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $name passed, ${runs:-?} runs, corpus of $(ls "$work" | wc -l) inputs"
  else
    status=1
    echo "fuzz: $name FAILED; the end of $log:" >&2
    tail -n 40 "$log" >&2
    echo "fuzz: inputs that failed: $(ls "$artifacts")" >&2
  fi
done

if [ $status -eq 0 ]; then echo "fuzz: all targets passed"; else echo "fuzz: some targets FAILED" >&2; fi
exit $status
