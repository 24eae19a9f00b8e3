// H(1)_n(kappa rho), n = 0..nmax, along the ray of one transverse wavenumber, for rho
// in a range known in advance: the cylinders' outgoing waves in the matrix all have
// kappa = kt_matrix, and a grid run meets them only between the smallest cylinder
// radius and the farthest corner of its box. One library table costs thousands of
// instructions; this table costs a few hundred.
//
// Method: H_0 and H_1 as piecewise Chebyshev series in rho (kRadialDegree + 1 nodes an
// interval), the higher orders by the forward recurrence H_(n+1) = (2n / z) H_n -
// H_(n-1), stable for H(1) as for Y. Intervals are halved until every order agrees
// with the library within kRadialTolerance of its modulus at points between the
// nodes; an interval that never does is left to the library.
#pragma once

#include <complex>
#include <cstring>
#include <vector>

#include "viewer/mode/order_sums.h"

namespace viewer {

inline constexpr int kRadialDegree = 15;
inline constexpr double kRadialTolerance = 2e-14;

struct RadialHankel {
  std::complex<double> kappa;
  int nmax = -1;  // no table
  struct Interval {
    double lo, mid, inv_half;  // [lo, lo + 2 / inv_half]
    int series = -1;           // first coefficient, or -1: ask the library
  };
  std::vector<Interval> intervals;  // in order, covering [lo, hi] without gaps
  double hi = 0.0;
  // The first interval that reaches into each of equal cells over [lo, hi]: a lookup
  // is one product and a step or two instead of a search.
  std::vector<int> cells;
  double cell_scale = 0.0;
  // Per tabulated interval kRadialDegree + 1 coefficients, each (Re H_0, Im H_0, Re H_1,
  // Im H_1).
  std::vector<double> coefficients;
};

// Tabulates orders 0..nmax for 0 < lo <= rho <= hi. Leaves no table when the range is
// empty or not finite, or kappa is 0.
void tabulate_radial_hankel(RadialHankel& table, std::complex<double> kappa, int nmax, double lo,
                            double hi);

// Orders 0..table.nmax at rho into out[0..nmax]; false, with out untouched, where the
// table does not hold rho (the caller asks the library).
bool radial_hankel(const RadialHankel& table, double rho, std::complex<double>* out);

// The series of the interval holding rho, with rho mapped to t in [-1, 1] there, as
// radial_hankel takes them; null where the table does not hold rho.
const double* radial_series(const RadialHankel& table, double rho, double& t);

// The pieces of radial_hankel that the lane sums run for several rho side by side,
// written once so that both give the same bits. Always inlined, as order_sums.h.

// Clenshaw's sum at t of the four series (Re H_0, Im H_0, Re H_1, Im H_1) side by side.
[[gnu::always_inline]] inline void radial_clenshaw(const double* c, double t, double out[4]) {
  typedef double Vec4 __attribute__((vector_size(32)));
  Vec4 b1{}, b2{}, ck;
  const double t2 = 2.0 * t;
  for (int k = kRadialDegree; k >= 1; --k) {
    std::memcpy(&ck, c + 4 * k, sizeof ck);
    const Vec4 b = t2 * b1 - b2 + ck;
    b2 = b1;
    b1 = b;
  }
  std::memcpy(&ck, c, sizeof ck);
  const Vec4 f = t * b1 - b2 + ck;
  std::memcpy(out, &f, sizeof f);
}

// H_2..H_nmax from H_0 and H_1 at z, each handed to store(n, H_n) as it comes.
template <class V, class Store>
[[gnu::always_inline]] inline void radial_recurrence(SplitComplex<V> h0, SplitComplex<V> h1,
                                                     SplitComplex<V> z, int nmax, Store store) {
  const V d = z.re * z.re + z.im * z.im;
  const V ir = z.re / d, ii = -z.im / d;
  for (int n = 1; n < nmax; ++n) {
    const V pr = ir * h1.re - ii * h1.im;
    const V pi = ir * h1.im + ii * h1.re;
    const double f = 2.0 * n;
    const SplitComplex<V> h2{f * pr - h0.re, f * pi - h0.im};
    store(n + 1, h2);
    h0 = h1;
    h1 = h2;
  }
}

}  // namespace viewer
