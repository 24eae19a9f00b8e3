#!/usr/bin/python3
"""Writes plane_reference.txt: more reference cases where the main table is thin, in the
same columns and by the same evaluation as generate.py (which see), except that the
reference is mpmath's value whenever its two precisions agree (source 'm'), so that
errors well below scipy's own show:
  small  1e-5 <= |z| <= 2 anywhere in the plane, the power series' disc;
  far    25 <= |z| <= 400 off the axes, where the Hankel expansion starts the tables,
         with orders up to |z|, both sides of the expansion's order limits;
  below  1e-5 <= |z| <= 400 just under the real axis, both signs of Re z, Im z from
         -1e-9 to -0.3 (mostly above -0.05), where a mode with a small loss puts the
         arguments: H(1) there lies right of the cut or across it, orders to 45 and, from
         |z| = 2, to 200.
Run: /usr/bin/python3 generate_plane.py  (a few minutes on two cores).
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
    rng = np.random.default_rng(SEED + 1)  # the rows above stay as they were
    for _ in range(2000):
        r = 10 ** rng.uniform(-5, math.log10(400))
        if rng.random() < 0.8:
            y = -10 ** rng.uniform(-9, math.log10(0.05))
        else:
            y = -rng.uniform(0.05, 0.3)
        y = max(y, -0.9 * r)
        x = math.sqrt(r * r - y * y) * (1 if rng.random() < 0.75 else -1)
        n = rng.integers(0, 46) if rng.random() < 0.8 or r < 2 else rng.integers(0, 201)
        add('below', complex(x, y), n, int(rng.choice([1, 3, 3, 3])))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with multiprocessing.Pool(2) as pool:
        rows = pool.map(evaluate_exact, cases(), chunksize=50)
    write_rows(os.path.join(here, 'plane_reference.txt'), 'generate_plane.py', rows)


if __name__ == '__main__':
    main()
