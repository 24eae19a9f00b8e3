#!/usr/bin/python3
"""Per-point cost of the field grid of the hexagonal example written the way a user
would script it with numpy and scipy (vectorised over the points of each region and
each cylinder), against the viewer's grid worker on one thread.

    /usr/bin/python3 bench/grid_vs_numpy.py [--side 101] [--bench build/bench/bench/viewer_mode_bench]
"""

import argparse
import json
import os
import subprocess
import sys
import time

import numpy as np
from scipy import special

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "examples"))
import make_step_index as ex  # noqa: E402

MU0, EPS0, Z0 = ex.MU0, ex.EPS0, 376.73031346177066
np.seterr(all="ignore")  # a grid point may fall on a cylinder centre


def expansion(xp, yp, centre, kappa, eps, coeffs, kinds, order, beta, omega):
    """E and H (unscaled) of one expansion at the points, as six arrays."""
    dx, dy = xp - centre[0], yp - centre[1]
    rho = np.hypot(dx, dy)
    ang = np.arctan2(dy, dx)
    ks = np.arange(-order - 1, order + 2)
    out = [np.zeros(xp.shape, complex) for _ in range(6)]
    ex_, ey_, ez_, hx_, hy_, hz_ = out
    for c, kind in zip(coeffs, kinds):
        fn = special.jv if kind == 1 else special.hankel1
        z = fn(ks[:, None], kappa * rho[None, :])  # orders -K-1..K+1
        vals = z[1:-1]
        der = (z[:-2] - z[2:]) / 2
        k = np.arange(-order, order + 1)[:, None]
        e = np.exp(1j * k * ang[None, :])
        ce = c[: 2 * order + 1, None]
        ch = c[2 * order + 1:, None]
        gx = kappa * np.cos(ang) * der - (1j * k * np.sin(ang) / rho) * vals
        gy = kappa * np.sin(ang) * der + (1j * k * np.cos(ang) / rho) * vals
        ez_ += np.sum(ce * vals * e, axis=0)
        hz_ += np.sum(ch * vals * e, axis=0)
        f = 1j / kappa**2
        ex_ += np.sum(f * (beta * ce * gx + omega * MU0 * ch * gy) * e, axis=0)
        ey_ += np.sum(f * (beta * ce * gy - omega * MU0 * ch * gx) * e, axis=0)
        hx_ += np.sum(f * (beta * ch * gx - omega * EPS0 * eps * ce * gy) * e, axis=0)
        hy_ += np.sum(f * (beta * ch * gy + omega * EPS0 * eps * ce * gx) * e, axis=0)
    return out


def grid_fields(mode, side):
    lam = mode["wavelength"]
    k0 = ex.TWO_PI / lam
    omega = ex.TWO_PI_C / lam
    beta = mode["n_eff"] * k0
    m, n = mode["M"], mode["N"]
    rb, ra = mode["outer_radius"], mode["inner_radius"]
    xs = np.linspace(-rb, rb, side)
    x, y = np.meshgrid(xs, xs, indexing="ij")
    x, y = x.ravel(), y.ravel()
    r = np.hypot(x, y)
    region = np.where(r < ra, 3, np.where(r <= rb, 2, 1))
    hit = np.full(r.shape, -1)
    cells = []
    members = {0: 1, 1: mode["member_count"] // 2, 2: mode["member_count"] // 2,
               3: mode["member_count"]}
    for g, group in enumerate(mode["table"]):
        for j in range(members[group[0]["code"]]):
            c = group[j]
            cells.append((g, j, c, (c["rho"] * np.cos(c["phi"]), c["rho"] * np.sin(c["phi"]))))
    for idx, (_, _, c, ctr) in enumerate(cells):
        inside = (r < ra) & (np.hypot(x - ctr[0], y - ctr[1]) <= c["radius"])
        region[inside] = 4
        hit[inside] = idx
    fields = [np.zeros(x.shape, complex) for _ in range(6)]

    def add(mask, parts):
        for f, p in zip(fields, parts):
            f[mask] += p

    km = ex.transverse_wavenumber(k0, mode["matrix_index"], beta)
    o = mode["o"]
    sel = region == 3
    for g, j, c, ctr in cells:
        add(sel, expansion(x[sel], y[sel], ctr, km, mode["matrix_index"], [mode["a1"][g][j]], [3],
                           m, beta, omega))
    add(sel, expansion(x[sel], y[sel], (0.0, 0.0), km, mode["matrix_index"], [o[0]], [1], n, beta,
                       omega))
    for idx, (g, j, c, ctr) in enumerate(cells):
        sel = (region == 4) & (hit == idx)
        if sel.any():
            kc = ex.transverse_wavenumber(k0, c["index"], beta)
            add(sel, expansion(x[sel], y[sel], ctr, kc, c["index"], [mode["a2"][g][j]], [1], m,
                               beta, omega))
    for code, eps, cs in ((2, mode["cladding_index"], [o[3], o[2]]),
                          (1, mode["jacket_index"], [o[4], np.zeros_like(o[4])])):
        sel = region == code
        kap = ex.transverse_wavenumber(k0, eps, beta)
        add(sel, expansion(x[sel], y[sel], (0.0, 0.0), kap, eps, cs, [3, 1], n, beta, omega))
    e, h = fields[:3], fields[3:]
    s = [0.5 * (e[1] * np.conj(h[2]) - e[2] * np.conj(h[1])),
         0.5 * (e[2] * np.conj(h[0]) - e[0] * np.conj(h[2])),
         0.5 * (e[0] * np.conj(h[1]) - e[1] * np.conj(h[0]))]
    th = np.arctan2(y, x)
    out = []
    for f in (e, [Z0 * v for v in h], s):
        out.append([*f, np.cos(th) * f[0] + np.sin(th) * f[1], np.cos(th) * f[1] - np.sin(th) * f[0],
                    np.sqrt(sum(abs(v) ** 2 for v in f)) / np.sqrt(2.0)])
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--side", type=int, default=101)
    ap.add_argument("--bench", default=os.path.join(ROOT, "build", "bench", "bench",
                                                    "viewer_mode_bench"))
    args = ap.parse_args()
    mode = ex.hexagonal_mode()
    t0 = time.perf_counter()
    grid_fields(mode, args.side)
    numpy_s = time.perf_counter() - t0
    numpy_pp = numpy_s / args.side**2
    print("numpy/scipy: %d x %d in %.2f s, %.1f us per point" % (args.side, args.side, numpy_s,
                                                                  numpy_pp * 1e6))
    if not os.path.exists(args.bench):
        print("viewer benchmark not built (cmake --preset bench): no ratio")
        return
    res = subprocess.run([args.bench, "--benchmark_filter=hexagonal_small",
                          "--benchmark_format=json"], capture_output=True, text=True, check=True)
    run = json.loads(res.stdout)["benchmarks"][0]
    cpp_pp = run["real_time"] / (201 * 201)
    unit = {"s": 1.0, "ms": 1e-3, "us": 1e-6, "ns": 1e-9}[run["time_unit"]]
    cpp_pp *= unit
    print("viewer, one thread: 201 x 201, %.1f us per point" % (cpp_pp * 1e6))
    print("per-point cost ratio numpy/viewer: %.1f" % (numpy_pp / cpp_pp))


if __name__ == "__main__":
    main()
