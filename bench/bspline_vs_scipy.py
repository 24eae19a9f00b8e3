#!/usr/bin/python3
"""The fit-and-image benchmark of bspline_bench done with scipy's RectBivariateSpline.

Fits an N x N grid (s = 0) and evaluates an 800 x 800 image, for N = 999, 201, 101,
and prints scipy's times next to ours (read from bspline_bench's JSON output) with the
ratio scipy / ours. scipy's kx = ky = 3 is cubic (order 4); kx = ky = 2 is the same
degree as our order 3 and is shown as well. The image is evaluated both on the grid
(scipy's fastest path) and point by point with ev(), which is what dbs2vl does; ours
is dbs2vl_grid, dbs2vl's values for the whole image in one call.

Usage (Debian python3-scipy): bench/bspline_vs_scipy.py [path/to/bspline_bench]
"""
import json
import subprocess
import sys
import time

import numpy as np
from scipy.interpolate import RectBivariateSpline

IMAGE = 800


def span(n, a, b):
    p = a + (b - a) * np.arange(n) / (n - 1)
    p[-1] = b
    return p


def best_of(run, repeats=5):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def scipy_times(n, k):
    x, y = span(n, -3.0, 2.0), span(n, -1.0, 4.0)
    f = np.sin(3 * x)[:, None] * np.cos(2 * y)[None, :]
    px, py = span(IMAGE, -3.0, 2.0), span(IMAGE, -1.0, 4.0)
    gx, gy = np.meshgrid(px, py, indexing="ij")
    gx, gy = gx.ravel(), gy.ravel()

    def fit():
        return RectBivariateSpline(x, y, f, kx=k, ky=k, s=0)

    spline = fit()
    return {
        "fit": best_of(fit),
        "grid": best_of(lambda: spline(px, py, grid=True)),
        "points": best_of(lambda: spline.ev(gx, gy), repeats=3),
    }


def our_times(bench):
    out = subprocess.run(
        [bench, "--benchmark_format=json", "--benchmark_filter=BM_FitAndImage|BM_Image"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        unit = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[b["time_unit"]]
        times[b["name"].replace("/real_time", "")] = b["real_time"] * unit
    return times


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bench/bspline_bench"
    ours = our_times(bench)
    print(f"{'N':>5} {'scipy k':>7} {'scipy fit+grid':>15} {'scipy fit+ev':>13} "
          f"{'ours 1 thr':>11} {'ours 8 thr':>11} {'ratio 1':>8} {'ratio 8':>8}")
    for n in (999, 201, 101):
        one = ours[f"BM_FitAndImage/n:{n}/threads:1"]
        eight = ours[f"BM_FitAndImage/n:{n}/threads:8"]
        for k in (3, 2):
            s = scipy_times(n, k)
            grid, points = s["fit"] + s["grid"], s["fit"] + s["points"]
            print(f"{n:>5} {k:>7} {grid:>14.4f}s {points:>12.4f}s {one:>10.4f}s {eight:>10.4f}s "
                  f"{grid / one:>8.2f} {grid / eight:>8.2f}")
    print("ratio = scipy fit + grid image / ours (fit + image); above 1 means we are faster")


if __name__ == "__main__":
    main()
