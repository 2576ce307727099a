#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UBSan (gcc) and runs them all: a memory error, a leak or
# undefined behaviour fails the test that hit it. PLUVANE_JOBS sets the parallel jobs of the build and of the
# tests (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${PLUVANE_JOBS:-$(nproc)}
# Only what the tests run: no benchmarks, no fuzz targets.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUVANE_WARNINGS_AS_ERRORS=ON \
  -DPLUVANE_SANITIZERS=address,undefined -DPLUVANE_BUILD_BENCH=OFF -DPLUVANE_FUZZ=OFF
# Build-time tools (catalogue, pictures) run instrumented too; Qt's caches alive at their exit are no finding.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export QTEST_FUNCTION_TIMEOUT=120000
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-asan
ctest -j "$jobs" --output-on-failure --timeout 600
