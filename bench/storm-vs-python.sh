#!/bin/sh
# One 1440-block Chicago storm (P = 2 a, T = 1440 min, Δt = 1 min, r = 0.4, q = 2001(1+0.811lgP)/(t+8)^0.711):
# the engine with its self-checks (pluvane-storm-bench OneDayStorm, CPU time per storm, median of 5) against
# the plain Python storm of bench/chicagostorm.py (best round), side by side on the same two cores, in turns.
# Usage: bench/storm-vs-python.sh [BUILD_FOLDER] [ROUNDS]
set -eu
build=${1:-build-release}
rounds=${2:-3}
here=$(dirname "$0")
bench="$build/bench/pluvane-storm-bench"
[ -x "$bench" ] || { echo "no $bench: cmake --build $build --target pluvane-storm-bench" >&2; exit 2; }
pin="taskset -c 0,1"
command -v taskset >/dev/null || pin=""
# The two give the same blocks to the three decimals the table shows.
if [ -x "$build/bin/pluvane-calc" ]; then
    "$build/bin/pluvane-calc" storm --type 4369 --a1 2001 --c 0.811 --b 8 --n 0.711 --P 2 --T 1440 --dt 1 \
        --r 0.4 --format csv | tail -n +5 | cut -d, -f1,4 >"${TMPDIR:-/tmp}/storm-engine.$$"
    python3 "$here/chicagostorm.py" --print | cmp -s - "${TMPDIR:-/tmp}/storm-engine.$$" &&
        echo "same blocks (mm, 3 decimals)" || echo "the blocks differ" >&2
    rm -f "${TMPDIR:-/tmp}/storm-engine.$$"
fi
echo "round  engine (ms/storm)  python (ms/storm)  ratio"
i=1
while [ "$i" -le "$rounds" ]; do
    engine=$($pin "$bench" --benchmark_filter='^OneDayStorm$' --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/OneDayStorm_median/ { print $4 }')
    python=$($pin python3 "$here/chicagostorm.py" --seconds 3)
    awk -v r="$i" -v e="$engine" -v p="$python" 'BEGIN { printf "%5d  %17.4f  %17.4f  %5.3f\n", r, e, p, e / p }'
    i=$((i + 1))
done
