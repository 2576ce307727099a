#!/usr/bin/env python3
"""A plain Python Chicago storm, the peer the engine is timed against (bench/storm-vs-python.sh).

The same storm as pluvane-storm-bench's OneDayStorm: q = 2001(1 + 0.811 lg P)/(t + 8)^0.711 L/(s·ha),
i = q/167 mm/min, H(D) = i(D)·D, T = 1440 min, Δt = 1 min, r = 0.4, P = 2 a. Block depths are differences
of the Chicago cumulative depth at the block edges, as the engine computes them (chicagostorm.cpp): before
the peak r·H(T) − r·H(T − t/r), after it r·H(T) + (1 − r)·H(T − (T − t)/(1 − r)). No self-checks.
"""
import argparse
import math
import sys
import time


def depth_curve(P):
    a = 2001 * (1 + 0.811 * math.log10(P))

    def H(D):
        if D <= 0:
            return 0.0
        return a / (D + 8) ** 0.711 / 167 * D

    return H


def chicago_blocks(P, T=1440.0, dt=1.0, r=0.4):
    H = depth_curve(P)
    count = int(round(T / dt))
    tp = r * T
    total = H(T)

    def cumulative(t):
        if abs(t - tp) <= 1e-9 * T:
            return r * total
        if t < tp:
            return r * total - r * H(max(0.0, T - t / r))
        return r * total + (1 - r) * H(max(0.0, T - (T - t) / (1 - r)))

    depths = []
    previous = cumulative(0.0)
    for k in range(count):
        edge = T if k + 1 == count else (k + 1) * dt
        following = cumulative(edge)
        depths.append(following - previous)
        previous = following
    return depths


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=3.0, help="time to spend (best of rounds)")
    parser.add_argument("--print", action="store_true", help="print the blocks (mm, 3 decimals)")
    args = parser.parse_args()
    if args.print:
        for k, depth in enumerate(chicago_blocks(2)):
            print(f"{k + 1},{depth:.3f}")
        return
    # Rounds of 50 storms; the best round's time per storm (the least disturbed by the shared machine).
    best = math.inf
    deadline = time.perf_counter() + args.seconds
    while time.perf_counter() < deadline:
        start = time.perf_counter()
        for _ in range(50):
            chicago_blocks(2)
        best = min(best, (time.perf_counter() - start) / 50)
    print(f"{best * 1e3:.4f}")


if __name__ == "__main__":
    sys.exit(main())
