#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UBSan, then runs each for
# FUZZ_SECONDS (default 60) from the committed seeds. Any crash, leak, sanitizer report or failed check fails
# the script; the input that caused it is kept in build-fuzz/findings/.
#   bash scripts/fuzz.sh                                   every target, a minute each
#   FUZZ_SECONDS=14400 bash scripts/fuzz.sh fuzz_evaluator  one target for four hours
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh fuzz
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DPLUVANE_FUZZ=ON -DPLUVANE_SANITIZERS=address,undefined \
  -DPLUVANE_BUILD_TESTS=OFF -DPLUVANE_BUILD_BENCH=OFF -DPLUVANE_WARNINGS_AS_ERRORS=ON
# Build-time tools (catalogue, pictures) run instrumented too; Qt's caches alive at their exit are no finding.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_evaluator fuzz_formulatexts fuzz_userformulafile fuzz_updatedescription
    fuzz_packageverification fuzz_packageunpacking fuzz_settingsfile fuzz_spreadsheet fuzz_pipenetwork
    fuzz_dailyseries)
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/findings"
failed=()
for target in "${targets[@]}"; do
  # New inputs grow in the build folder; the committed seeds stay small and are only read.
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target: ${seconds} s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" "$corpus" "fuzz/corpus/$target" 2>"$build/findings/$target.log"; then
    tail -n 60 "$build/findings/$target.log"
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/findings/$target.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs and logs in $build/findings/)"
  exit 1
fi
echo "No findings."
