#!/usr/bin/env bash
# Installs what is missing, builds with tests and runs every test (GUI tests offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUVANE_WARNINGS_AS_ERRORS=ON
cmake --build build-test
# The shared style: every source as .clang-format lays it out.
cmake --build build-test --target format-check
export QT_QPA_PLATFORM=offscreen
export QTEST_FUNCTION_TIMEOUT=60000
cd build-test
ctest --output-on-failure --timeout 300
