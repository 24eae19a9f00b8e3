#!/usr/bin/python3
"""Exact effective area of E_x of the step-index example inside the inner radius.

Builds the HE11 coefficients as examples/make_step_index.py does, forms E_x from the
analytic fields (Bessel J inside the core, Hankel outside) and integrates |E_x|^2 and
|E_x|^4 over the disk r < R_a by Gauss-Legendre in r (split at the core surface,
where E_x jumps) and the trapezoid rule in theta (exact for these trigonometric
polynomials). Prints A_eff = (int |E_x|^2)^2 / int |E_x|^4 in square micrometres.

Run: /usr/bin/python3 tests/data/viewer/step_index_effective_area.py
"""

import os
import sys

import numpy as np
from scipy import special

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "examples"))
import make_step_index as msi  # noqa: E402


def e_x_of(mode):
    """E_x(r, theta) of the mode, as a function."""
    wavelength = mode["wavelength"]
    k0 = msi.TWO_PI / wavelength
    omega = msi.TWO_PI_C / wavelength
    beta = mode["n_eff"].real * k0
    a = mode["input_cylinders"][0]["radius"]
    eps1 = mode["input_cylinders"][0]["index"]
    eps2 = mode["matrix_index"]
    m = mode["M"]
    a2 = mode["a2"][0][0]
    a1 = mode["a1"][0][0]
    k1 = msi.transverse_wavenumber(k0, eps1, complex(beta))
    k2 = msi.transverse_wavenumber(k0, eps2, complex(beta))

    def ex(r, theta):
        inside = r < a
        kappa = k1 if inside else k2
        coef = a2 if inside else a1
        f = special.jv if inside else special.hankel1
        fp = special.jvp if inside else special.h1vp
        ez_r = ez_t = hz_r = hz_t = 0j
        for k in (-1, 1):
            ph = np.exp(1j * k * theta)
            e_c, h_c = coef[m + k], coef[3 * m + 1 + k]
            z = kappa * r
            ez_r += e_c * kappa * fp(k, z) * ph
            hz_r += h_c * kappa * fp(k, z) * ph
            ez_t += e_c * f(k, z) * 1j * k * ph
            hz_t += h_c * f(k, z) * 1j * k * ph
        c, s = np.cos(theta), np.sin(theta)
        dx_ez = c * ez_r - s / r * ez_t
        dy_hz = s * hz_r + c / r * hz_t
        return 1j / kappa**2 * (beta * dx_ez + omega * msi.MU0 * dy_hz)

    return ex, a, mode["inner_radius"]


def main():
    ex, a, ra = e_x_of(msi.step_index_mode())

    nodes, weights = np.polynomial.legendre.leggauss(120)
    thetas = np.arange(64) * (2 * np.pi / 64)
    s2 = s4 = 0.0
    for lo, hi in ((0.0, a), (a, ra)):
        for x, w in zip(nodes, weights):
            r = 0.5 * (hi - lo) * x + 0.5 * (hi + lo)
            wr = 0.5 * (hi - lo) * w * r * (2 * np.pi / 64)
            for t in thetas:
                v = abs(ex(r, t)) ** 2
                s2 += wr * v
                s4 += wr * v * v
    print(repr(s2 * s2 / s4))


if __name__ == "__main__":
    main()
