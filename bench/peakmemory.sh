#!/usr/bin/env bash
# Peak memory of each pluvane-calc command at the largest input it accepts (the limits of
# src/calc/inputlimits.h, src/calc/fit/fitlimits.h, src/calc/pipes/pipelimits.h and
# src/calc/sponge/spongelimits.h), and of the inputs just
# beyond, which must be refused at once. Prints one line a run: peak RSS (MB, /usr/bin/time -v), wall
# seconds, exit code, what was run.
#   bench/peakmemory.sh [PLUVANE_CALC]   (default: build/bin/pluvane-calc)
# Needs: GNU time (Debian package time), python3.
set -euo pipefail
cd "$(dirname "$0")/.."
calc=${1:-build/bin/pluvane-calc}
[ -x "$calc" ] || { echo "missing $calc: cmake --build build --target pluvane-calc" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time: apt-get install time" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
formula=(--type 4369 --a1 2011 --c 0.811 --b 8 --n 0.711)

# Lists of n values: "1,2,…,n" as periods (years), as durations (minutes).
periods() { python3 -c "import sys; print(','.join(str(1 + i * 0.5) for i in range(int(sys.argv[1]))))" "$1"; }
durations() { python3 -c "import sys; print(','.join(str(1 + i * 10) for i in range(int(sys.argv[1]))))" "$1"; }

# A wide fit table of 100 periods by 999 durations: 100,000 cells with the P column and the header.
python3 - "$work/fit.csv" <<'EOF'
import sys
rows = 100
ts = [1 + 10 * i for i in range(999)]
with open(sys.argv[1], "w") as f:
    f.write("P," + ",".join(map(str, ts)) + "\n")
    for r in range(rows - 1):
        P = 1 + r
        f.write(str(P) + "," + ",".join(f"{40 * (1 + 0.7 * (P ** 0.3)) * (t / 60) ** 0.3:.3f}" for t in ts) + "\n")
EOF
# A network of 50,000 segments: one outlet, and 500 branches of 100 segments (the first 99) draining into it.
python3 - "$work/network.csv" <<'EOF'
import sys
with open(sys.argv[1], "w") as f:
    f.write("id,to,area_ha,psi,length_m,slope,n,t1_min\n")
    f.write("out,,0.5,0.6,40,0.004,0.013,10\n")
    for b in range(500):
        length = 99 if b == 0 else 100
        for k in range(length):
            to = f"b{b}s{k + 1}" if k + 1 < length else "out"
            f.write(f"b{b}s{k},{to},0.05,0.6,30,0.004,0.013,10\n")
EOF
# A daily series of 100,000 days (the row limit) from 1750 on, a third of them wet, with a snow column.
python3 - "$work/daily.csv" <<'EOF'
import sys, datetime, random
random.seed(1)
day = datetime.date(1750, 1, 1)
with open(sys.argv[1], "w") as f:
    f.write("日期,日雨量(mm),降雪\n")
    for i in range(100000):
        depth = round(random.random() ** 3 * 150, 1) if random.random() < 0.33 else 0
        f.write(f"{day.isoformat()},{depth},{1 if day.month == 1 and depth > 0 else 0}\n")
        day += datetime.timedelta(days=1)
EOF
series=$(seq -s, 300 100 3000)
segments=$(($(wc -l <"$work/network.csv") - 1))

measure() {
  local label=$1
  shift
  local code=0
  /usr/bin/time -v -o "$work/time" "$calc" "$@" >"$work/out" 2>"$work/err" || code=$?
  local rss seconds
  rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/time")
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f", s}' "$work/time")
  printf '%8s MB %7s s  exit %s  %s\n' "$rss" "$seconds" "$code" "$label"
  if [ "$code" -ne 0 ]; then head -c 200 "$work/err" | head -n 2 | sed 's/^/                          /'; fi
}

echo "pluvane-calc: $calc"
measure "report (one run)" report "${formula[@]}" --P 2 --t 10
measure "table 100 P x 1000 t, text" table "${formula[@]}" --P "$(periods 100)" --t "$(durations 1000)"
measure "table 100 P x 1000 t, json" table "${formula[@]}" --P "$(periods 100)" --t "$(durations 1000)" --format json
measure "table 100 P x 1000 t x 6 formulas, csv" table "${formula[@]}" --P "$(periods 100)" \
  --t "$(durations 1000)" --format csv --compare "广东/广州（从化区 短历时）" --compare "广东/广州（从化区 长历时）" \
  --compare "广东/广州（从化区 总公式）" --compare "广东/广州（从化区 短历时）/1" --compare "广东/广州（从化区 长历时）/1"
measure "storm 100 P x 10000 blocks, json" storm "${formula[@]}" --P "$(periods 100)" --T 10000 --dt 1 --format json
measure "storm 100 P x 10000 blocks, text" storm "${formula[@]}" --P "$(periods 100)" --T 10000 --dt 1
measure "storm 100 P x 10000 blocks, csv" storm "${formula[@]}" --P "$(periods 100)" --T 10000 --dt 1 --format csv
measure "storm 100 P x 10000 blocks, swmm" storm "${formula[@]}" --P "$(periods 100)" --T 10000 --dt 1 --format swmm
measure "fit --check, 100,000-cell table" fit --table "$work/fit.csv" --unit H --check "${formula[@]}"
measure "fit, 100,000-cell table" fit --table "$work/fit.csv" --unit H
measure "fit --check, 100,000-cell table, json" fit --table "$work/fit.csv" --unit H --check "${formula[@]}" --format json
measure "fit, 100,000-cell table, json" fit --table "$work/fit.csv" --unit H --format json
measure "pipes, $segments segments, text" pipes "${formula[@]}" --P 2 --input "$work/network.csv" --series "$series"
measure "pipes, $segments segments, json" pipes "${formula[@]}" --P 2 --input "$work/network.csv" --series "$series" --format json
measure "sponge, 100,000 days, text" sponge --daily "$work/daily.csv" --rate 75
measure "sponge, 100,000 days, json" sponge --daily "$work/daily.csv" --rate 75 --format json
measure "pipes, $segments segments, csv" pipes "${formula[@]}" --P 2 --input "$work/network.csv" --series "$series" --format csv
checks=(--flood-P 50 --flood-psi-raise 20 --city-class 大城市 --area-type 中心城区 --psi-before 0.55)
measure "pipes, $segments segments, checks, text" pipes "${formula[@]}" --P 2 --input "$work/network.csv" \
  --series "$series" "${checks[@]}"
measure "pipes, $segments segments, checks, json" pipes "${formula[@]}" --P 2 --input "$work/network.csv" \
  --series "$series" "${checks[@]}" --format json

echo "refused at once:"
# Whole numbers: an argument of more than 128 kB is refused by the system before the program starts.
measure "table 20000 P x 20000 t" table "${formula[@]}" --P "$(seq -s, 20000)" --t "$(seq -s, 20000)"
measure "storm 20000 P" storm "${formula[@]}" --P "$(seq -s, 20000)"
measure "fit --table /dev/zero" fit --table /dev/zero --unit H
truncate -s 80M "$work/large.csv"
measure "fit, 80 MB table" fit --table "$work/large.csv" --unit H
measure "pipes, 80 MB network" pipes "${formula[@]}" --P 2 --input "$work/large.csv"
# Files just within the byte limits, of the worst shape: every byte a separator or a line break.
python3 -c "import sys; open(sys.argv[1], 'w').write('id,to\n' + ',' * (63 * 1024 * 1024))" "$work/commas.csv"
measure "pipes, 63 MB of commas" pipes "${formula[@]}" --P 2 --input "$work/commas.csv"
python3 -c "import sys; open(sys.argv[1], 'w').write('P,5\n' + '\n' * (15 * 1024 * 1024))" "$work/breaks.csv"
measure "fit, 15 MB of line breaks" fit --table "$work/breaks.csv" --unit H
python3 -c "import sys; open(sys.argv[1], 'w').write(('1,' * 900 + '\n') * 9000)" "$work/cells.csv"
measure "fit, 15 MB of cells" fit --table "$work/cells.csv" --unit H
measure "sponge --daily /dev/zero" sponge --daily /dev/zero --rate 75
measure "sponge, 80 MB series" sponge --daily "$work/large.csv" --rate 75
python3 -c "import sys; open(sys.argv[1], 'w').write('日期,mm\\n' + '\\n' * (15 * 1024 * 1024))" "$work/sponge-breaks.csv"
measure "sponge, 15 MB of line breaks" sponge --daily "$work/sponge-breaks.csv" --rate 75
{ cat "$work/daily.csv"; echo "2023-10-17,1,0"; } >"$work/daily-over.csv"
measure "sponge, 100,001 days" sponge --daily "$work/daily-over.csv" --rate 75
