#!/usr/bin/python3
"""Writes the example modes of examples/.

step_index/: the exact HE11 mode (orders -1 and +1) of a step-index fibre, one core
cylinder (code -1, not expanded) in a matrix; matrix, cladding and jacket media are
equal, so the viewer ticks "Ignore Cladding". The coefficients are normalised for the
viewer's own field formulas: E_z, H_z as stored (H unscaled, SI), transverse parts
(i/kappa^2)(beta grad E_z + omega mu0 z x grad H_z) and so on, so that E_z, H_z and
the tangential E and H are continuous at the core surface.

hexagonal/: a synthetic C6v structure of 36 holes in three rings with seeded random
coefficients (not a physical mode), all four regions present.

Both are then scaled by one real factor, which leaves the shape of every field as it
is, so that the largest Re S_z of the viewer's first map (S_z, real part, on the box
of the outer radius at 101 points per side, as scripts/run-example.sh opens it) is
0.09, just inside the colour range 0 to 0.1 that the viewer starts with.

Run from anywhere: /usr/bin/python3 examples/make_step_index.py
"""

import math
import os
import struct

import mpmath as mp
import numpy as np
from scipy import optimize, special

HERE = os.path.dirname(os.path.abspath(__file__))

# The viewer's constants, so that the mode is exact for its formulas.
TWO_PI = 6.283185307179586
TWO_PI_C = 1883651567.3088531
MU0 = 1.2566370614359173e-06
EPS0 = 8.854187817620389e-12


def transverse_wavenumber(k0, eps, beta):
    """Principal root of k0^2 eps - beta^2, negated when Re + Im < 0."""
    b2 = complex((beta.real + beta.imag) * (beta.real - beta.imag), 2.0 * beta.real * beta.imag)
    kappa = np.sqrt(complex(k0 * k0) * complex(eps) - b2)
    if kappa.real + kappa.imag < 0.0:
        kappa = -kappa
    return complex(kappa)


# ---------------------------------------------------------------- step index


def characteristic(u_big, v_big, eps1, eps2, nu=1):
    """Exact dispersion relation of the step-index fibre in U = a kappa_core."""
    w_big = math.sqrt(v_big * v_big - u_big * u_big)
    jp = special.jvp(nu, u_big) / (u_big * special.jv(nu, u_big))
    kp = special.kvp(nu, w_big) / (w_big * special.kv(nu, w_big))
    lhs = (jp + kp) * (jp + (eps2 / eps1) * kp)
    rhs = nu * nu * (1 / u_big**2 + 1 / w_big**2) * (1 / u_big**2 + (eps2 / eps1) / w_big**2)
    return lhs - rhs


def characteristic_mp(beta, k0, a, eps1, eps2, nu=1):
    u_big = a * mp.sqrt(k0 * k0 * eps1 - beta * beta)
    w_big = a * mp.sqrt(beta * beta - k0 * k0 * eps2)
    jp = mp.besselj(nu, u_big, derivative=1) / (u_big * mp.besselj(nu, u_big))
    kd = -(mp.besselk(nu - 1, w_big) + mp.besselk(nu + 1, w_big)) / 2
    kp = kd / (w_big * mp.besselk(nu, w_big))
    lhs = (jp + kp) * (jp + (eps2 / eps1) * kp)
    rhs = nu * nu * (1 / u_big**2 + 1 / w_big**2) * (1 / u_big**2 + (eps2 / eps1) / w_big**2)
    return mp.re(lhs - rhs)


def hankel1_mp(k, z):
    return mp.besselj(k, z) + 1j * mp.bessely(k, z)


def hankel1p_mp(k, z):
    return (hankel1_mp(k - 1, z) - hankel1_mp(k + 1, z)) / 2


def jp_mp(k, z):
    return (mp.besselj(k - 1, z) - mp.besselj(k + 1, z)) / 2


def matching_ratios(k, beta, k1, k2, omega, a, eps1, eps2):
    """(B, C, D) for A = 1 of order k: E_z = A J, H_z = B J inside; C H, D H outside."""
    z1, z2 = k1 * a, k2 * a
    jv, jd = mp.besselj(k, z1), jp_mp(k, z1)
    hv, hd = hankel1_mp(k, z2), hankel1p_mp(k, z2)
    c = jv / hv  # E_z continuous
    ik = 1j * k / a
    # Tangential E (theta component) continuous, with D = B jv / hv (H_z continuous):
    # (1/k1^2)(beta ik jv - w mu0 k1 jd B) = (1/k2^2)(beta ik hv c - w mu0 k2 hd D)
    lhs_b = -omega * MU0 * k1 * jd / k1**2 + omega * MU0 * k2 * hd * (jv / hv) / k2**2
    rhs = beta * ik * hv * c / k2**2 - beta * ik * jv / k1**2
    b = rhs / lhs_b
    d = b * jv / hv
    # Tangential H, the fourth condition, holds only at the root of the dispersion.
    res = (beta * ik * jv * b + omega * EPS0 * eps1 * k1 * jd) / k1**2 - (
        beta * ik * hv * d + omega * EPS0 * eps2 * k2 * hd * c) / k2**2
    scale = abs(omega * EPS0 * eps1 * k1 * jd / k1**2)
    return b, c, d, abs(res) / scale


def step_index_mode():
    wavelength = 1.55
    a = 4.1
    eps1 = 1.4504 * 1.4504
    eps2 = 1.4447 * 1.4447
    k0 = TWO_PI / wavelength
    omega = TWO_PI_C / wavelength
    v_big = a * k0 * math.sqrt(eps1 - eps2)
    # HE11: the first root of the nu = 1 relation (single-mode, V < 2.405).
    grid = np.linspace(1e-3, v_big - 1e-9, 4000)
    vals = [characteristic(u, v_big, eps1, eps2) for u in grid]
    root_u = None
    for u0, u1, f0, f1 in zip(grid, grid[1:], vals, vals[1:]):
        if np.isfinite(f0) and np.isfinite(f1) and f0 * f1 < 0 and abs(f0) < 1e3 and abs(f1) < 1e3:
            root_u = optimize.brentq(characteristic, u0, u1, args=(v_big, eps1, eps2), xtol=1e-15)
            break
    assert root_u is not None
    beta0 = math.sqrt(k0 * k0 * eps1 - (root_u / a) ** 2)
    mp.mp.dps = 40
    beta_mp = mp.findroot(lambda b: characteristic_mp(b, mp.mpf(k0), mp.mpf(a), mp.mpf(eps1),
                                                      mp.mpf(eps2)),
                          (mp.mpf(beta0) * (1 - mp.mpf(1e-12)), mp.mpf(beta0) * (1 + mp.mpf(1e-12))),
                          solver="anderson")
    assert abs(mp.im(beta_mp)) < mp.mpf(10) ** -30
    n_eff = float(mp.re(beta_mp) / mp.mpf(k0))
    # The viewer forms beta = n_eff k0 in double; match at exactly that beta.
    beta = n_eff * k0
    k1 = transverse_wavenumber(k0, eps1, complex(beta))
    k2 = transverse_wavenumber(k0, eps2, complex(beta))
    assert k1.imag == 0.0 and k2.real == 0.0 and k2.imag > 0.0, (root_u, beta0, n_eff, k1, k2)
    bm = mp.mpf(beta)
    k1m, k2m = mp.mpc(k1), mp.mpc(k2)
    ratios = {}
    for k in (-1, 1):
        b, c, d, res = matching_ratios(k, bm, k1m, k2m, mp.mpf(omega), mp.mpf(a), mp.mpf(eps1),
                                       mp.mpf(eps2))
        # Only the rounding of n_eff to a double is left (about 1e-12 relative).
        assert res < 1e-11, res
        ratios[k] = (b, c, d)
    # x-polarised: E_z proportional to cos(theta) J_1 inside, A_(+1) = -A_(-1).
    amp = {1: mp.mpf(0.5), -1: mp.mpf(-0.5)}
    # Scale so that E_x at the centre is 1: there only orders +-1 count, with
    # X_k = kappa J'_k(0), Y_k = i k kappa J'_k(0) and J'_(+-1)(0) = +-1/2.
    ex0 = 0
    for k in (-1, 1):
        jd0 = mp.mpf(k) / 2
        b = ratios[k][0] * amp[k]
        ex0 += (1j / k1m**2) * (bm * amp[k] * k1m * jd0 + mp.mpf(omega) * MU0 * b * 1j * k * k1m * jd0)
    s = 1 / ex0
    m_order, n_order = 1, 1
    a1 = np.zeros(4 * m_order + 2, complex)
    a2 = np.zeros(4 * m_order + 2, complex)
    for k in (-1, 1):
        b, c, d = ratios[k]
        a2[m_order + k] = complex(s * amp[k])
        a2[3 * m_order + 1 + k] = complex(s * amp[k] * b)
        a1[m_order + k] = complex(s * amp[k] * c)
        a1[3 * m_order + 1 + k] = complex(s * amp[k] * d)
    cyl = dict(rho=0.0, phi=0.0, radius=a, index=complex(eps1), code=-1, flag=0)
    # The outgoing wave of the core about the fibre centre is the matrix field
    # everywhere outside the core, so o2, o4 and o5 repeat a1 (N = M).
    zero = np.zeros(4 * n_order + 2, complex)
    mode = dict(
        name="step_index", position_file="step_index_pos.txt", mode_class=1,
        n_eff=complex(n_eff, 0.0), wavelength=wavelength, symmetry_order=0,
        inner_radius=12.0, outer_radius=15.0, cladding_index=complex(eps2),
        matrix_index=complex(eps2), jacket_index=complex(eps2), M=m_order, N=n_order,
        input_cylinders=[cyl], table=[[cyl]], member_count=1,
        a1=[[a1]], a2=[[a2]], o=[zero, a1.copy(), zero, a1.copy(), a1.copy()])
    return mode


# ---------------------------------------------------------------- hexagonal


def expand_c6v(cylinders, n, mc, parity1, parity2):
    """Groups of the symmetry expansion, leaders and members in table order."""
    w = TWO_PI / mc
    images = []
    for c in cylinders:
        images.append(dict(c))
        if c["code"] in (1, 2):
            for j in range(1, n):
                images.append(dict(c, phi=c["phi"] + j * (TWO_PI / n), code=4))
        elif c["code"] == 3:
            mirror = dict(c, phi=-c["phi"], code=6)
            images.append(mirror)
            for j in range(1, n):
                images.append(dict(c, phi=c["phi"] + j * (TWO_PI / n), code=6))
                images.append(dict(mirror, phi=mirror["phi"] + j * (TWO_PI / n), code=6))
    leaders = []
    for t in images:
        if t["rho"] == 0.0:
            leaders.append(dict(t, code=0))
        elif t["phi"] == 0.0:
            leaders.append(dict(t, code=1 if parity1 == 1 else 2, flag=1))
        elif abs(t["phi"] - w) < 1e-6:
            leaders.append(dict(t, code=1 if parity2 == 1 else 2, flag=2))
        elif 0.0 < t["phi"] < w:
            leaders.append(dict(t, code=3))
    q = mc // 4
    table = []

    def ang(c):
        return (c * TWO_PI) / mc

    for lead in leaders:
        group = [lead]
        if lead["code"] in (1, 2) and lead["flag"] == 1:
            code = 4 if parity1 == 1 else 5
            group += [dict(lead, phi=ang(c), code=code) for c in range(4, 4 * q, 4)]
            group += [dict(lead, phi=ang(c), code=code) for c in range(2, 4 * q - 1, 4)]
        elif lead["code"] in (1, 2):
            code = 4 if parity2 == 1 else 5
            group += [dict(lead, phi=ang(c), code=code) for c in range(5, 4 * q - 2, 4)]
            group += [dict(lead, phi=ang(c), code=code) for c in range(-1, 4 * q - 4, 4)]
        elif lead["code"] == 3:
            p = lead["phi"]
            cells = {}
            for i in range(0, max(q - 1, 0) + 1):
                cells[2 + i] = ang(4 * i) - p
                cells[q + 2 + i] = ang(4 * i + 2) - p
            for i in range(1, q):
                cells[mc // 2 + 1 + i] = ang(4 * i) + p
            for i in range(0, q):
                cells[3 * mc // 4 + 1 + i] = ang(4 * i + 2) + p
            group += [dict(lead, phi=cells[m], code=6) for m in range(2, mc + 1)]
        table.append(group)
    return table


def hexagonal_mode():
    wavelength = 1.55
    pitch = 2.3
    hole = 0.6
    k0 = TWO_PI / wavelength
    eps_hole = complex(1.0, 0.0)
    matrix = complex(2.0852, 0.0)
    cladding = complex(2.0736, 0.0)
    jacket = complex(2.1025, 1e-4)
    n_eff = complex(1.43, 1e-6)
    r3 = math.sqrt(3.0)
    sector = [
        (pitch, 0.0, 1, 1), (2 * pitch, 0.0, 1, 1), (3 * pitch, 0.0, 1, 1),
        (r3 * pitch, TWO_PI / 12, 1, 2),
        (math.sqrt(7.0) * pitch, math.atan2(r3, 5.0), 3, 0),
    ]
    cyls = [dict(rho=rho, phi=phi, radius=hole, index=eps_hole, code=code, flag=flag)
            for rho, phi, code, flag in sector]
    mc = 12
    table = expand_c6v(cyls, 6, mc, 1, 1)
    groups = len(table)
    assert groups == 5
    members = {0: 1, 1: mc // 2, 2: mc // 2, 3: mc}
    assert sum(members[g[0]["code"]] for g in table) == 36
    m_order, n_order = 8, 10
    rng = np.random.default_rng(20261227)
    beta = n_eff * k0
    km = transverse_wavenumber(k0, matrix, beta)
    kh = transverse_wavenumber(k0, eps_hole, beta)
    kc = transverse_wavenumber(k0, cladding, beta)
    kj = transverse_wavenumber(k0, jacket, beta)
    r_a, r_b = 8.0, 10.0

    def coefficients(order, fn, kappa, radius):
        # Unit order-k terms at the given radius keep every region's values moderate.
        ks = np.arange(-order, order + 1)
        scale = 1.0 / np.maximum(np.abs(fn(ks, kappa * radius)), 1e-300)
        raw = rng.uniform(-1, 1, (2, 2 * order + 1)) + 1j * rng.uniform(-1, 1, (2, 2 * order + 1))
        return np.concatenate([raw[0] * scale, raw[1] * scale * 2.6e-3])

    a1 = [[np.zeros(4 * m_order + 2, complex) for _ in range(mc)] for _ in range(groups)]
    a2 = [[np.zeros(4 * m_order + 2, complex) for _ in range(mc)] for _ in range(groups)]
    for g in range(groups):
        for m in range(members[table[g][0]["code"]]):
            a1[g][m] = coefficients(m_order, special.hankel1, km, hole)
            a2[g][m] = coefficients(m_order, special.jv, kh, hole)
    o = [coefficients(n_order, special.jv, km, r_a),
         coefficients(n_order, special.hankel1, km, r_a),
         coefficients(n_order, special.jv, kc, r_b),
         coefficients(n_order, special.hankel1, kc, r_a),
         coefficients(n_order, special.hankel1, kj, r_b)]
    return dict(
        name="hexagonal", position_file="hexagonal_pos.txt", mode_class=1, n_eff=n_eff,
        wavelength=wavelength, symmetry_order=6, inner_radius=r_a, outer_radius=r_b,
        cladding_index=cladding, matrix_index=matrix, jacket_index=jacket, M=m_order,
        N=n_order, input_cylinders=cyls, table=table, member_count=mc, a1=a1, a2=a2, o=o)


# ---------------------------------------------------------------- normalisation

S_Z_PEAK = 0.09
FIRST_VIEW_POINTS = 101


def cylinder_cells(mode):
    """(cylinder, a1, a2) of every member the viewer visits, in table order."""
    members = {-1: 1, 0: 1, 1: mode["member_count"] // 2, 2: mode["member_count"] // 2,
               3: mode["member_count"]}
    for g, group in enumerate(mode["table"]):
        for j in range(members[group[0]["code"]]):
            yield group[j], mode["a1"][g][j], mode["a2"][g][j]


def order_table(kind, k_max, z):
    """Orders -(K+1)..K+1 of J or H(1) at the points z, negative orders by symmetry."""
    fn = special.jv if kind == "J" else special.hankel1
    ks = np.arange(0, k_max + 2)[:, None]
    pos = fn(ks, z[None, :])
    neg = pos[:0:-1] * ((-1.0) ** ks[:0:-1])
    return np.concatenate([neg, pos])


def add_transverse(fields, rho, cos_t, sin_t, kappa, eps, k_max, pairs, beta, omega):
    """The viewer's transverse E and H of one expansion at the points given, added to
    fields = [E_x, E_y, H_x, H_y]; at rho = 0 the limits of Z_k / rho of a J table."""
    centre = rho == 0.0
    cos_t = np.where(centre, 1.0, cos_t)
    sin_t = np.where(centre, 0.0, sin_t)
    ks = np.arange(-k_max, k_max + 1)[:, None]
    phase = (cos_t + 1j * sin_t)[None, :] ** ks
    sums = np.zeros((4, rho.size), complex)
    for c, kind in pairs:
        z = order_table(kind, k_max, kappa * rho)
        zk, zd = z[1:-1], (z[:-2] - z[2:]) / 2
        with np.errstate(divide="ignore", invalid="ignore"):
            over_rho = np.where(centre, kappa * zd, zk / np.where(centre, 1.0, rho))
        x_k = kappa * cos_t * zd - 1j * ks * sin_t * over_rho
        y_k = kappa * sin_t * zd + 1j * ks * cos_t * over_rho
        ce = c[k_max + ks[:, 0]][:, None] * phase
        ch = c[3 * k_max + 1 + ks[:, 0]][:, None] * phase
        sums += [(ce * x_k).sum(0), (ce * y_k).sum(0), (ch * x_k).sum(0), (ch * y_k).sum(0)]
    ex, ey, hx, hy = sums
    f = 1j / (kappa * kappa)
    fields[0] += f * (beta * ex + omega * MU0 * hy)
    fields[1] += f * (beta * ey - omega * MU0 * hx)
    fields[2] += f * (beta * hx - omega * EPS0 * eps * ey)
    fields[3] += f * (beta * hy + omega * EPS0 * eps * ex)


def first_view_peak(mode):
    """Largest Re S_z over the viewer's first map, by its region rules and formulas."""
    k0 = TWO_PI / mode["wavelength"]
    omega = TWO_PI_C / mode["wavelength"]
    beta = complex(mode["n_eff"].real * k0, mode["n_eff"].imag * k0)
    r_a, r_b = mode["inner_radius"], mode["outer_radius"]
    hi = float(np.float32(r_b))
    n = FIRST_VIEW_POINTS
    axis = -hi + (hi + hi) * np.arange(n) / (n - 1)
    x, y = [v.ravel() for v in np.meshgrid(axis, axis, indexing="ij")]
    r = np.sqrt(x * x + y * y)
    cos_r = np.where(r == 0.0, 1.0, x / np.where(r == 0.0, 1.0, r))
    sin_r = np.where(r == 0.0, 0.0, y / np.where(r == 0.0, 1.0, r))
    regions = not (mode["matrix_index"] == mode["jacket_index"] == mode["cladding_index"])
    cells = list(cylinder_cells(mode))
    offsets = []
    hit = np.full(r.size, -1)
    for i, (c, _, _) in enumerate(cells):
        dx, dy = x - c["rho"] * math.cos(c["phi"]), y - c["rho"] * math.sin(c["phi"])
        d = np.sqrt(dx * dx + dy * dy)
        offsets.append((d, dx, dy))
        with np.errstate(divide="ignore", invalid="ignore"):
            surface = (d > 0.0) & (np.abs(d - c["radius"]) / d <= 1e-5)
        hit = np.where((r < r_a) & (d <= c["radius"]), i, hit)
        hit = np.where((r < r_a) & surface, -1, hit)
    # Equal media: "Ignore Cladding" is ticked, everything outside the cylinders is matrix.
    jacket = regions & (r >= r_b)
    cladding = regions & ~jacket & (r > r_a)
    cylinder = ~jacket & ~cladding & (hit >= 0)
    matrix = ~jacket & ~cladding & ~cylinder
    kt = {name: transverse_wavenumber(k0, mode[name], beta)
          for name in ("matrix_index", "jacket_index", "cladding_index")}
    o1, o2, o3, o4, o5 = mode["o"]
    zero = np.zeros_like(o1)
    n_order, m_order = mode["N"], mode["M"]
    fields = np.zeros((4, r.size), complex)

    def add(mask, rho, cos_t, sin_t, kappa, eps, order, pairs):
        part = np.zeros((4, int(mask.sum())), complex)
        add_transverse(part, rho[mask], cos_t[mask], sin_t[mask], kappa, eps, order, pairs, beta,
                       omega)
        fields[:, mask] += part

    add(jacket, r, cos_r, sin_r, kt["jacket_index"], mode["jacket_index"], n_order,
        [(o5, "H"), (zero, "J")])
    add(cladding, r, cos_r, sin_r, kt["cladding_index"], mode["cladding_index"], n_order,
        [(o4, "H"), (o3, "J")])
    for i, ((c, a1, a2), (d, dx, dy)) in enumerate(zip(cells, offsets)):
        with np.errstate(divide="ignore", invalid="ignore"):
            cos_d, sin_d = dx / d, dy / d
        kappa = transverse_wavenumber(k0, c["index"], beta)
        add(cylinder & (hit == i), d, cos_d, sin_d, kappa, c["index"], m_order, [(a2, "J")])
        add(matrix & (d > 0.0), d, cos_d, sin_d, kt["matrix_index"], mode["matrix_index"],
            m_order, [(a1, "H")])
    add(matrix, r, cos_r, sin_r, kt["matrix_index"], mode["matrix_index"], n_order, [(o1, "J")])
    e_x, e_y, h_x, h_y = fields
    s_z = 0.5 * (e_x * np.conj(h_y) - e_y * np.conj(h_x))
    return float(s_z.real.max())


def normalise(mode):
    """Scales every coefficient by the real factor that puts the first map's peak of
    Re S_z (quadratic in the coefficients) at S_Z_PEAK; returns the factor."""
    factor = math.sqrt(S_Z_PEAK / first_view_peak(mode))
    for cells in (mode["a1"], mode["a2"]):
        for members in cells:
            for j, v in enumerate(members):
                members[j] = v * factor
    mode["o"] = [v * factor for v in mode["o"]]
    return factor


# ---------------------------------------------------------------- writers


def record(data):
    return struct.pack("<i", len(data)) + data + struct.pack("<i", len(data))


def pack_cylinder(c):
    return struct.pack("<3d2d4i", c["rho"], c["phi"], c["radius"], c["index"].real,
                       c["index"].imag, c["code"], c["flag"], 0x00FFFFFF, 0)


def pack_complex(values):
    return b"".join(struct.pack("<2d", v.real, v.imag) for v in values)


def write_binary(path, mode):
    groups, mc, terms = len(mode["table"]), mode["member_count"], 4 * mode["M"] + 2

    def cylinder_array(arr):
        # Group fastest, then member, then coefficient.
        return [arr[g][j][t] for t in range(terms) for j in range(mc) for g in range(groups)]

    out = [
        record(struct.pack("<i", 1)),
        record(mode["position_file"].ljust(64).encode()),
        record(struct.pack("<i", mode["mode_class"])),
        record(pack_complex([mode["n_eff"]])),
        record(struct.pack("<d", mode["wavelength"])),
        record(struct.pack("<i", mode["symmetry_order"])),
        record(struct.pack("<2d2d8x", mode["outer_radius"], mode["inner_radius"],
                           mode["cladding_index"].real, mode["cladding_index"].imag)),
        record(struct.pack("<i", mode["M"])),
        record(struct.pack("<i", mode["N"])),
        record(pack_complex([mode["matrix_index"], mode["jacket_index"]])),
        record(struct.pack("<i", len(mode["input_cylinders"]))),
        record(b"".join(pack_cylinder(c) for c in mode["input_cylinders"])),
        record(pack_complex(cylinder_array(mode["a1"]))),
        record(pack_complex(cylinder_array(mode["a2"]))),
    ] + [record(pack_complex(v)) for v in mode["o"]]
    with open(path, "wb") as f:
        f.write(b"".join(out))


def g17(x):
    # Shortest text that reads back as the same double.
    return repr(float(x))


def cpx(z):
    return "(%s,%s)" % (g17(z.real), g17(z.imag))


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode())


def coefficient_lines(label, values, order):
    lines = []
    for half, name in ((0, "Ez"), (1, "Hz")):
        for k in range(-order, order + 1):
            v = values[half * (2 * order + 1) + order + k]
            lines.append("%s %s %d %s %s" % (label, name, k, g17(v.real), g17(v.imag)))
    return lines


def write_text(path, mode):
    lines = [mode["position_file"], str(mode["mode_class"]), cpx(mode["n_eff"]),
             g17(mode["wavelength"]), "coefficients"]
    members = {-1: 1, 0: 1, 1: mode["member_count"] // 2, 2: mode["member_count"] // 2,
               3: mode["member_count"]}
    for g, group in enumerate(mode["table"]):
        for j in range(members[group[0]["code"]]):
            c = group[j]
            lines += ["cylinder %d" % (g + 1), "member %d" % (j + 1)]
            lines.append("%s %s %s %s %d" % (g17(c["rho"]), g17(c["phi"]), g17(c["radius"]),
                                             cpx(c["index"]), c["code"]))
            lines += coefficient_lines("a1", mode["a1"][g][j], mode["M"])
            lines += coefficient_lines("a2", mode["a2"][g][j], mode["M"])
    for i, v in enumerate(mode["o"]):
        lines.append("o%d" % (i + 1))
        lines += coefficient_lines("o%d" % (i + 1), v, mode["N"])
    write_lines(path, lines)


def write_position_file(path, mode):
    lines = [str(mode["symmetry_order"]), str(len(mode["input_cylinders"])), str(mode["M"]),
             str(mode["N"]), cpx(mode["matrix_index"]), cpx(mode["jacket_index"]),
             "%s %s %s" % (g17(mode["inner_radius"]), g17(mode["outer_radius"]),
                           cpx(mode["cladding_index"]))]
    for c in mode["input_cylinders"]:
        lines.append("%s %s %s %s %d %d" % (g17(c["rho"]), g17(c["phi"]), g17(c["radius"]),
                                            cpx(c["index"]), c["code"], c["flag"]))
    write_lines(path, lines)


SYMMETRY_FILES = {
    "nosym.txt": ["1", "0", "1 1 1"],
    # Synthetic class list of C6v: classes of the full 30-degree sector first.
    "c6v.txt": ["8", "0", "12 1 1", "12 2 2", "12 1 2", "12 2 1", "4 1 1", "4 2 2",
                "4 1 2", "4 2 1"],
}


def write_mode(folder, mode, symmetry_file):
    os.makedirs(folder, exist_ok=True)
    write_binary(os.path.join(folder, mode["name"] + ".fbb"), mode)
    write_text(os.path.join(folder, mode["name"] + "b.dat"), mode)
    write_position_file(os.path.join(folder, mode["position_file"]), mode)
    write_lines(os.path.join(folder, symmetry_file), SYMMETRY_FILES[symmetry_file])
    write_lines(os.path.join(folder, "parametres.txt"), ["1", "Mode seeking", "F"])


def main():
    step = step_index_mode()
    step_factor = normalise(step)
    write_mode(os.path.join(HERE, "step_index"), step, "nosym.txt")
    hexa = hexagonal_mode()
    hexa_factor = normalise(hexa)
    write_mode(os.path.join(HERE, "hexagonal"), hexa, "c6v.txt")
    with open(os.path.join(HERE, "hexagonal", "README"), "w") as f:
        f.write("Synthetic C6v structure of 36 holes with seeded random coefficients: not a "
                "physical mode, for tests and benchmarks only.\n")
    print("step index: n_eff = %.17g, scaled by %.17g" % (step["n_eff"].real, step_factor))
    print("hexagonal: scaled by %.17g" % hexa_factor)


if __name__ == "__main__":
    main()
