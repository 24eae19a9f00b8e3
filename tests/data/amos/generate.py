#!/usr/bin/python3
"""Writes bessel_reference.txt: reference values of J, Y, H(1), H(2) (unscaled and
scaled) at integer orders and complex arguments, for tests/amos/reference_test.cpp.

Every case is evaluated by scipy.special (the complex-argument entry points, which call
the reference library) and by mpmath at 50 and at 65 digits. The mpmath value counts as
exact when its two precisions agree to 1e-25; the reference is then scipy's value if
scipy agrees with it to 1e-14 (source 's'), else mpmath's (source 'm'). When the two
mpmath precisions disagree, or mpmath fails, the scipy value is kept as source 'x' and
only its error code is used.

Columns: region kind kode order zr zi ref_re ref_im scale code source
  kind   1 J, 2 Y, 3 H(1), 4 H(2); kode 1 unscaled, 2 scaled
  scale  |ref| for H; sqrt(|J|^2 + |Y|^2) (same scaling) for J and Y, the size of the
         pair whose cancellation makes J and Y small near their zeros
  code   what scipy reported: 0 none, 1 domain, 2 overflow, 3 loss of precision,
         4 no result, 6 underflow (a nonzero underflow count)
The rows of picked_cases(), hand-picked cases that showed faults and a sample around
them, follow, with mpmath's value wherever its two precisions agree.
Run: /usr/bin/python3 generate.py  (about ten minutes on four cores, then most of an hour
for the picked cases, where mpmath's K at orders in the thousands takes minutes).
With the argument "axes" it writes axis_reference.txt instead: J and H(1), unscaled, at
arguments exactly on the real and the imaginary axis, where the methods run in real
arithmetic and the general table is thin.
"""
import math
import multiprocessing
import os
import signal
import sys

import mpmath as mp
import numpy as np
import scipy.special as sc

SEED = 20261227
SCIPY = {(1, 1): sc.jv, (2, 1): sc.yv, (3, 1): sc.hankel1, (4, 1): sc.hankel2,
         (1, 2): sc.jve, (2, 2): sc.yve, (3, 2): sc.hankel1e, (4, 2): sc.hankel2e}
CODES = {'domain error': 1, 'overflow': 2, 'loss of precision': 3, 'no result obtained': 4,
         'underflow': 6}


def scipy_value(kind, kode, n, z):
    f = SCIPY[(kind, kode)]
    code = 0
    with sc.errstate(all='raise'):
        try:
            f(n, z)
        except sc.SpecialFunctionError as e:
            # 'jv:: overflow' comes from the library; 'jv: (underflow) floating point
            # underflow' only from the floating point flags of the loop around it.
            text = str(e)
            if '::' in text:
                code = CODES.get(text.split('::')[-1].strip(), 5)
    with sc.errstate(all='ignore'):
        v = complex(f(n, z))
    return v, code


def mp_value(kind, kode, n, z, dps):
    """The wanted function at dps digits, scaled as asked, and its scale column."""
    with mp.workdps(dps):
        w = mp.mpc(z.real, z.imag)
        if kind <= 2:
            j = mp.besselj(n, w)
            y = mp.bessely(n, w)
            v = j if kind == 1 else y
            pair = mp.sqrt(abs(j) ** 2 + abs(y) ** 2)
        else:
            # H(1) decays like exp(-Im z) and J + iY cancels there; beyond Im z = 30 the
            # K form, which has no cancellation, is used (it is much slower). H(2) mirrored.
            s = 1 if kind == 3 else -1
            if s * z.imag > 30:
                v = s * 2 / (mp.pi * 1j) * mp.power(1j, -s * n) * mp.besselk(n, -s * 1j * w)
            else:
                v = mp.besselj(n, w) + s * 1j * mp.bessely(n, w)
            pair = None
        if kode == 2:
            if kind <= 2:
                f = mp.exp(-abs(w.imag))
            elif kind == 3:
                f = mp.exp(-1j * w)
            else:
                f = mp.exp(1j * w)
            v *= f
            if pair is not None:
                pair *= abs(f)
        return v, (pair if pair is not None else abs(v))


class Timeout(Exception):
    pass


def on_alarm(signum, frame):
    raise Timeout()


def to_complex(v):
    re, im = float(mp.re(v)), float(mp.im(v))
    return complex(re, im)


def evaluate(case):
    region, kind, kode, n, z = case
    sv, code = scipy_value(kind, kode, n, z)
    ref, scale, source = sv, abs(sv), 'x'
    if region != 'huge' and z != 0:
        signal.signal(signal.SIGALRM, on_alarm)
        # mpmath's K at orders in the thousands takes minutes: the picked regions wait.
        signal.alarm(900 if region in EXACT_REGIONS else 30)
        try:
            a, sa = mp_value(kind, kode, n, z, 50)
            b, sb = mp_value(kind, kode, n, z, 65)
            with mp.workdps(65):
                agree = abs(a - b) <= mp.mpf('1e-25') * abs(b) or abs(b) < mp.mpf('1e-320')
            if agree:
                exact = to_complex(b)
                scale = float(sb)
                if abs(b) > mp.mpf('1.7976931348623157e308'):
                    exact = complex(math.inf, 0.0)
                d = abs(sv - exact)
                if np.isfinite(sv) and np.isfinite(exact) and d <= 1e-14 * abs(exact):
                    ref, source = sv, 's'
                else:
                    ref, source = exact, 'm'
        except (Timeout, Exception):
            pass
        finally:
            signal.alarm(0)
    return (region, kind, kode, n, z, ref, scale, code, source)


def evaluate_exact(case):
    """evaluate(), with mpmath's value as the reference wherever its precisions agree."""
    region, kind, kode, n, z, ref, scale, code, source = evaluate(case)
    if source == 's':
        v, _ = mp_value(kind, kode, n, z, 65)
        ref, source = to_complex(v), 'm'
    return (region, kind, kode, n, z, ref, scale, code, source)


# The regions of picked_cases().
EXACT_REGIONS = ('decaying', 'zeros', 'overflow')


def picked_cases():
    """Cases that showed faults, then a sample around the first kind.
    decaying  H(1) above the real axis and H(2) below, unscaled, at |Im z| from 690 on,
              where exp(-|Im z|) is subnormal or zero while the orders past |z| grow
              back into the range (H(1)_1500(0.5 + 800i) = 1.04e163);
    zeros     J and Y on the real axis at arguments where the computation rounds to
              exactly 0 next to a zero of the function (found by bisection on our own
              values): no underflow;
    overflow  J on the imaginary axis past the exponent limit: infinite, no NaN part."""
    out = [('decaying', 3, 1, 1500, complex(0.5, 800)), ('decaying', 3, 1, 1000, complex(0.5, 800)),
           ('decaying', 3, 1, 1000, complex(0.5, 720)),
           ('decaying', 4, 1, 850, complex(-461.8, -725.6)),
           ('decaying', 3, 1, 1100, complex(3.0, 740.0)),
           ('decaying', 4, 1, 1100, complex(20.0, -741.0)),
           ('decaying', 3, 1, 1200, complex(-30.0, 742.0)),
           ('decaying', 3, 1, 1300, complex(0.0, 760.0)),
           ('decaying', 4, 1, 1700, complex(-0.0, -900.0)),
           ('overflow', 1, 1, 35, complex(0.0, 7150.376)),
           ('overflow', 1, 1, 41, complex(0.0, -2500.75))]
    for kind, kode, n, x in ((1, 2, 36, 42.44013649045782), (1, 2, 1, 1351.6699617724862),
                             (1, 2, 2, 212.83409263834807), (1, 2, 3, 644.80510714967829),
                             (1, 2, 4, 451.58650536473215), (1, 2, 7, 14.821268727013171),
                             (1, 2, 7, 274.01499982039007), (2, 1, 0, 3.9576784193148575),
                             (2, 1, 0, 1929.7233522436459), (2, 1, 1, 2.1971413260310171),
                             (2, 1, 1, 172.00001758394561), (2, 1, 2, 76.159003101034344),
                             (2, 1, 3, 80.841890953699249)):
        out.append(('zeros', kind, kode, n, complex(x, 0.0)))
    rng = np.random.default_rng(SEED + 2)
    for _ in range(300):
        # Orders from 0.4 |Im z| to 2.4 |Im z| span the underflows, the values in range
        # and the overflows.
        y = rng.uniform(690, 760) if rng.random() < 0.4 else rng.uniform(760, 2000)
        kind = int(rng.choice([3, 4]))
        x = y * rng.uniform(-1, 1) * (0.1 if rng.random() < 0.5 else 1.0)
        n = int(y * rng.uniform(0.4, 2.4))
        out.append(('decaying', kind, 1, n, complex(x, y if kind == 3 else -y)))
    return out


def cases():
    rng = np.random.default_rng(SEED)
    out = []

    def add(region, z, n):
        kind = int(rng.integers(1, 5))
        kode = 2 if rng.random() < 0.25 else 1
        out.append((region, kind, kode, int(n), complex(z)))

    def polar(r, t):
        return complex(r * math.cos(t), r * math.sin(t))

    for _ in range(8000):  # what the viewer asks: Re + Im >= 0, |z| to 300, orders to 41
        add('viewer', polar(10 ** rng.uniform(-1.5, math.log10(300)),
                            rng.uniform(-math.pi / 4, 3 * math.pi / 4)), rng.integers(0, 42))
    for _ in range(5000):  # on and near the real axis, both signs
        x = 10 ** rng.uniform(-3, 4) * (1 if rng.random() < 0.8 else -1)
        y = 0.0 if rng.random() < 0.5 else x * 10 ** rng.uniform(-10, -2) * rng.choice([-1, 1])
        add('real', complex(x, y), rng.integers(0, 201))
    for _ in range(4000):  # on and near the imaginary axis (evanescent media)
        y = 10 ** rng.uniform(-3, 3) * (1 if rng.random() < 0.8 else -1)
        x = 0.0 if rng.random() < 0.5 else abs(y) * 10 ** rng.uniform(-10, -1) * rng.choice([-1, 1])
        add('imag', complex(x, y), rng.integers(0, 201))
    for _ in range(4000):  # turning point |z| ~ order
        n = int(rng.integers(2, 201))
        t = rng.uniform(-0.3, 0.3) if rng.random() < 0.7 else rng.uniform(-math.pi, math.pi)
        add('turning', polar(n * (1 + 0.2 * rng.uniform(-1, 1)), t), n)
    for _ in range(2500):  # tiny arguments: underflow of J, overflow of Y and H
        add('tiny', polar(10 ** rng.uniform(-300, -3), rng.uniform(-math.pi, math.pi)),
            rng.integers(0, 201))
    for _ in range(4000):  # the whole plane to 1000
        add('plane', polar(10 ** rng.uniform(-1, 3), rng.uniform(-math.pi, math.pi)),
            rng.integers(0, 201))
    for _ in range(4000):  # large arguments to 1e4
        r = 10 ** rng.uniform(math.log10(300), 4)
        t = rng.uniform(-math.pi, math.pi) if rng.random() < 0.5 else rng.uniform(-0.08, 0.08)
        add('large', polar(r, t + (math.pi if rng.random() < 0.2 else 0.0)), rng.integers(0, 201))
    for _ in range(1500):  # beyond: partial and complete loss of significance
        r = 10 ** rng.uniform(4, 9.5)
        add('huge', complex(r * rng.choice([-1, 1]), rng.uniform(-50, 50)), rng.integers(0, 51))
    return out


def axis_cases():
    rng = np.random.default_rng(SEED + 1)
    out = []

    def order(a):
        u = rng.random()
        if u < 0.4:  # the orders of a field table
            return int(rng.integers(0, 42))
        if u < 0.7 and a < 180:  # near the turning point, orders to 200 as elsewhere
            return max(0, int(round(a * (1 + 0.1 * rng.uniform(-1, 1)))))
        return int(rng.integers(0, 201))

    for axis, count, top in (('realaxis', 4000, 4), ('imagaxis', 4000, 3.2)):
        for _ in range(count):
            u = rng.random()
            if u < 0.15:
                a = 10 ** rng.uniform(-6, -1)
            elif u < 0.85:  # the viewer's arguments
                a = 10 ** rng.uniform(-1, math.log10(300))
            else:
                a = 10 ** rng.uniform(math.log10(300), top)
            a *= 1 if rng.random() < 0.8 else -1
            z = complex(a, 0.0) if axis == 'realaxis' else complex(0.0, a)
            kind = 1 if rng.random() < 0.5 else 3
            out.append((axis, kind, 1, order(abs(a)), z))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    axes = len(sys.argv) > 1 and sys.argv[1] == 'axes'
    todo = axis_cases() if axes else cases()
    with multiprocessing.Pool(os.cpu_count() if axes else 4) as pool:
        rows = pool.map(evaluate, todo, chunksize=50)
        if not axes:  # one at a time: some take minutes
            rows += pool.map(evaluate_exact, picked_cases(), chunksize=1)
    name = 'axis_reference.txt' if axes else 'bessel_reference.txt'
    write_rows(os.path.join(here, name),
               'generate.py (scipy %s, mpmath %s)'
               % (sc.__version__ if hasattr(sc, '__version__') else
                  __import__('scipy').__version__, mp.__version__), rows)


def write_rows(path, source, rows):
    with open(path, 'w') as f:
        f.write('# Generated by %s; do not edit.\n' % source)
        f.write('# region kind kode order zr zi ref_re ref_im scale code source\n')
        for region, kind, kode, n, z, ref, scale, code, source in rows:
            f.write('%s %d %d %d %r %r %r %r %r %d %s\n' % (region, kind, kode, n, z.real,
                                                            z.imag, ref.real, ref.imag,
                                                            scale, code, source))
    print('wrote', len(rows), 'cases to', path, file=sys.stderr)


if __name__ == '__main__':
    main()
