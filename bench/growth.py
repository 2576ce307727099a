#!/usr/bin/env python3
"""How pluvane-calc's time grows with its input: each case runs the command at several sizes and prints the
exponent k of time ∝ size^k fitted on a log-log scale (least squares). Linear work gives k ≈ 1, n log n a
little above it, quadratic 2. Nothing here is a test: run it on a quiet machine and compare runs side by side.

Time is the CPU time (user + system) of the command, the least of --repeat runs, less that of the same command
at its smallest (start-up, catalogue and output set-up), so that the exponent is that of the work that grows.
It is fitted over the sizes whose work outweighs start-up (at least the three largest); the exponents of all
sizes and of the raw times are printed beside it. Exit status 1 when an exponent is above 1.1.

    taskset -c 0,1 bench/growth.py [--calc build-release/bin/pluvane-calc] [--repeat 3] [--only storm,...]
"""
import argparse
import math
import os
import resource
import subprocess
import sys
import tempfile

FORMULA = ["--type", "4369", "--a1", "2011", "--c", "0.811", "--b", "8", "--n", "0.711"]


def periods(n):
    return ",".join(str(1 + i * 0.5) for i in range(n))


def durations(n):
    return ",".join(str(1 + i * 10) for i in range(n))


def network(path, segments):
    """Branches of 100 segments draining into one outlet, as bench/peakmemory.sh builds them."""
    with open(path, "w") as f:
        f.write("id,to,area_ha,psi,length_m,slope,n,t1_min\n")
        f.write("out,,0.5,0.6,40,0.004,0.013,10\n")
        left = segments - 1
        b = 0
        while left > 0:
            length = min(100, left)
            for k in range(length):
                to = f"b{b}s{k + 1}" if k + 1 < length else "out"
                f.write(f"b{b}s{k},{to},0.05,0.6,30,0.004,0.013,10\n")
            left -= length
            b += 1


def fit_table(path, cells):
    """A P × t table of depths (mm), 99 periods by cells/99 durations: with the header and the P column
    within the table's 100,000 cells."""
    rows = 99
    columns = cells // rows
    ts = [1 + 10 * i for i in range(columns)]
    with open(path, "w") as f:
        f.write("P," + ",".join(map(str, ts)) + "\n")
        for r in range(rows):
            P = 1 + r
            f.write(str(P) + "," + ",".join(
                f"{40 * (1 + 0.7 * (P ** 0.3)) * (t / 60) ** 0.3:.3f}" for t in ts) + "\n")


def cpu_seconds(command):
    """CPU time of one run of the command (its children's user + system time)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"failed ({done.returncode}): {' '.join(command[:6])} …\n{done.stderr.decode()[:300]}")
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def least(command, repeat):
    return min(cpu_seconds(command) for _ in range(repeat))


def exponent(sizes, times):
    xs = [math.log(s) for s in sizes]
    ys = [math.log(max(t, 1e-6)) for t in times]
    mx = sum(xs) / len(xs)
    my = sum(ys) / len(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


def cases(calc, work):
    storm = lambda blocks: [calc, "storm", *FORMULA, "--P", periods(10), "--T", str(blocks // 10), "--dt", "1",
                            "--format", "csv"]
    yield ("storm", "blocks (10 P)", [1000, 3160, 10000, 31600, 100000], storm,
           [calc, "storm", *FORMULA, "--P", "2", "--T", "1", "--dt", "1", "--format", "csv"])

    table = lambda cells: [calc, "table", *FORMULA, "--P", periods(100), "--t", durations(cells // 100),
                           "--format", "csv"]
    yield ("table", "cells (100 P)", [10000, 31600, 100000], table,
           [calc, "table", *FORMULA, "--P", "2", "--t", "10", "--format", "csv"])

    # Six formulas (the most a table compares): the one given by hand and five of the catalogue, t growing.
    compared = ["北京/北京", "上海/上海（式一）", "上海/上海（式二）", "江苏/苏州", "重庆/重庆（巴南片区）"]

    def table_compared(cells):
        command = [calc, "table", *FORMULA, "--P", periods(100), "--t", durations(cells // 600), "--format", "csv"]
        for text in compared:
            command += ["--compare", text]
        return command
    yield ("table, six formulas", "cells (6 × 100 P × t)", [10200, 30000, 100200, 300000, 600000],
           table_compared, table_compared(600))

    def pipes(segments):
        path = os.path.join(work, f"network{segments}.csv")
        if not os.path.exists(path):
            network(path, segments)
        return [calc, "pipes", *FORMULA, "--P", "2", "--input", path, "--series", "300,400,500,600,800,1000"]
    small = os.path.join(work, "network1.csv")
    network(small, 1)
    yield ("pipes", "segments", [2000, 5000, 12500, 25000, 50000], pipes,
           [calc, "pipes", *FORMULA, "--P", "2", "--input", small, "--series", "300,400,500,600,800,1000"])

    def fit(cells, check):
        path = os.path.join(work, f"fit{cells}.csv")
        if not os.path.exists(path):
            fit_table(path, cells)
        return [calc, "fit", "--table", path, "--unit", "H", *(["--check", *FORMULA] if check else [])]
    smallfit = os.path.join(work, "fit198.csv")
    fit_table(smallfit, 198)
    points = [990, 3168, 9900, 31680, 98010]
    yield ("fit --check", "points", points, lambda n: fit(n, True),
           [calc, "fit", "--table", smallfit, "--unit", "H", "--check", *FORMULA])
    yield ("fit (with the solver)", "points", points, lambda n: fit(n, False),
           [calc, "fit", "--table", smallfit, "--unit", "H"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--calc", default="build-release/bin/pluvane-calc")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--only", default="", help="comma-separated case names (prefixes)")
    args = parser.parse_args()
    only = [o for o in args.only.split(",") if o]
    worst = 0.0
    with tempfile.TemporaryDirectory() as work:
        for name, unit, sizes, command, floor in cases(args.calc, work):
            if only and not any(name.startswith(o) for o in only):
                continue
            base = least(floor, args.repeat)
            times = [least(command(n), args.repeat) for n in sizes]
            net = [max(t - base, 1e-4) for t in times]
            print(f"{name}: {unit}; start-up {base * 1e3:.1f} ms")
            for n, t in zip(sizes, times):
                print(f"  {n:>8}  {t * 1e3:9.1f} ms  {t / n * 1e6:8.3f} µs each")
            # Fitted where the work outweighs start-up (at least the three largest sizes): below that the
            # difference of two small times is mostly noise, and a quadratic part shows at the large end.
            kept = [i for i, t in enumerate(net) if t >= base]
            kept = kept if len(kept) >= 3 else list(range(len(sizes) - 3, len(sizes)))
            fitted = exponent([sizes[i] for i in kept], [net[i] for i in kept])
            raw, whole = exponent(sizes, times), exponent(sizes, net)
            worst = max(worst, fitted)
            print(f"  exponent {fitted:.3f} from {sizes[kept[0]]} up, start-up subtracted "
                  f"(all sizes: {whole:.3f}; raw times: {raw:.3f})")
    print(f"largest exponent {worst:.3f}" + (" — above 1.1" if worst > 1.1 else ""))
    return 1 if worst > 1.1 else 0


if __name__ == "__main__":
    sys.exit(main())
