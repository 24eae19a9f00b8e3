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
#include <vector>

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

}  // namespace viewer
