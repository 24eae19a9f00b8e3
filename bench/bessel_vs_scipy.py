#!/usr/bin/python3
"""Times the Bessel order tables of bessel_orders_bench through scipy.special and prints
the ratio ours / scipy per row.

scipy is timed vectorised: orders 0..nmax against many copies of the argument in one
call, so the interpreter's overhead is spread over all values; the cost of one table is
the total over the number of arguments (nmax + 1 library values, as our table needs).
Both sides keep their best of five runs (ours in random order, so that no row pays for
the one before it), repeated over ROUNDS rounds (environment, default 1), so that a busy
machine slows neither side alone.

Usage: [ROUNDS=3] bench/bessel_vs_scipy.py [build/bench/bench/amos_bench [benchmark-filter]]
(the filter is Google Benchmark's, e.g. 'BM_BesselOrders/3/2/' for H1 with nmax 2)
"""
import json
import os
import subprocess
import sys
import time

import numpy as np
import scipy.special as sc

# bench/amos/bessel_arguments.h, in its order; the last four just under the real axis.
ARGS = [0.5, 5.0, 50.0, 0.5j, 5j, 50j, 0.4 + 0.3j, 4 + 3j, 40 + 30j, 0.5 - 2e-5j, 5 - 2e-4j,
        12 - 4e-4j, 50 - 2e-3j]
COPIES = 4000


def scipy_ns(kind, nmax, z):
    f = sc.jv if kind == 1 else sc.hankel1
    orders = np.arange(nmax + 1, dtype=float)[:, None]
    zs = np.full((1, COPIES), complex(z))
    best = float('inf')
    for _ in range(5):
        t = time.perf_counter()
        f(orders, zs)
        best = min(best, time.perf_counter() - t)
    return best / COPIES * 1e9


def ours_ns(binary, pattern):
    out = subprocess.run([binary, '--benchmark_format=json', '--benchmark_min_time=0.05',
                          '--benchmark_repetitions=5', '--benchmark_enable_random_interleaving=true',
                          '--benchmark_filter=' + pattern],
                         capture_output=True, text=True, check=True).stdout
    result = {}
    for b in json.loads(out)['benchmarks']:
        if b.get('run_type', 'iteration') != 'iteration':
            continue
        _, kind, nmax, z = b['name'].split('/')[:4]
        key = (int(kind), int(nmax), int(z))
        result[key] = min(result.get(key, float('inf')), b['real_time'])
    return result


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else 'build/bench/bench/amos_bench'
    pattern = sys.argv[2] if len(sys.argv) > 2 else '.'
    ours, theirs = {}, {}
    for _ in range(int(os.environ.get('ROUNDS', '1'))):
        for key, t in ours_ns(binary, pattern).items():
            ours[key] = min(ours.get(key, float('inf')), t)
        for kind, nmax, zi in ours:
            s = scipy_ns(kind, nmax, ARGS[zi])
            theirs[(kind, nmax, zi)] = min(theirs.get((kind, nmax, zi), float('inf')), s)
    print('%-4s %5s %-12s %12s %12s %8s' % ('kind', 'nmax', 'z', 'ours ns', 'scipy ns', 'ratio'))
    worst = 0.0
    for (kind, nmax, zi), t in sorted(ours.items()):
        s = theirs[(kind, nmax, zi)]
        worst = max(worst, t / s)
        print('%-4s %5d %-12s %12.0f %12.0f %8.3f' % ('J' if kind == 1 else 'H1', nmax,
                                                     str(ARGS[zi]), t, s, t / s))
    print('worst ratio %.3f (goal 0.1)' % worst)


if __name__ == '__main__':
    main()
