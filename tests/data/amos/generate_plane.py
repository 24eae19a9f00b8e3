#!/usr/bin/python3
"""Writes plane_reference.txt: more reference cases where the main table is thin, in the
same columns and by the same evaluation as generate.py (which see), except that the
reference is mpmath's value whenever its two precisions agree (source 'm'), so that
errors well below scipy's own show:
  small  1e-5 <= |z| <= 2 anywhere in the plane, the power series' disc;
  far    25 <= |z| <= 400 off the axes, where the Hankel expansion starts the tables,
         with orders up to |z|, both sides of the expansion's order limits.
Run: /usr/bin/python3 generate_plane.py  (about a minute on two cores).
"""
import math
import multiprocessing
import os

import numpy as np

from generate import evaluate_exact, write_rows

SEED = 20261228


def cases():
    rng = np.random.default_rng(SEED)
    out = []

    def add(region, z, n, kind):
        kode = 2 if rng.random() < 0.2 else 1
        out.append((region, kind, kode, int(n), complex(z)))

    def polar(r, t):
        return complex(r * math.cos(t), r * math.sin(t))

    for _ in range(1500):
        z = polar(10 ** rng.uniform(-5, math.log10(2)), rng.uniform(-math.pi, math.pi))
        add('small', z, rng.integers(0, 42), int(rng.choice([1, 1, 2, 3, 3, 4])))
    for _ in range(1500):
        r = 10 ** rng.uniform(math.log10(25), math.log10(400))
        t = rng.uniform(-math.pi, math.pi)
        add('far', polar(r, t), rng.integers(0, int(min(r, 60)) + 1),
            int(rng.choice([1, 1, 2, 3, 3, 4])))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with multiprocessing.Pool(2) as pool:
        rows = pool.map(evaluate_exact, cases(), chunksize=50)
    write_rows(os.path.join(here, 'plane_reference.txt'), 'generate_plane.py', rows)


if __name__ == '__main__':
    main()
