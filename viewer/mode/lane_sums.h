// The sums over the orders of several expansions at one point side by side, kLanes to
// a group: the cylinders' outgoing waves in the matrix, which share one transverse
// wavenumber and one order. Built for plain x86-64, for AVX2 and for AVX-512 (the same
// vectors of four, with twice the registers); the widest the machine runs is chosen
// once, and all give the same bits.
#pragma once

#include <span>

#include "viewer/mode/order_sums.h"

namespace viewer {

inline constexpr int kLanes = 4;

struct alignas(32) LaneValues {
  double v[kLanes];
};

struct LaneComplex {
  LaneValues re, im;
};

// One group of kLanes expansions of order K about points off their centres. A lane
// without an expansion holds zero coefficients and values, radius 1 and angle 0.
struct LaneGroup {
  const LaneComplex* coefficients;  // E_z orders -K..K, then H_z orders -K..K
  const LaneComplex* values;        // the cylinder function, orders -(K+1)..K+1
  LaneValues rho, cos_t, sin_t;     // the point about each expansion's centre
};

// out[g] receives what the expansions of group g add to the fields, lane by lane as
// add_order<false> and expansion_terms make it for one expansion, with the phases as
// order_phases makes them.
void lane_expansion_terms(const LaneGroup* groups, int count, int k_max, const MediumFactors& m,
                          ExpansionTerms<LaneValues>* out);

// Per group, where each lane's Hankel table comes from a radial table: the series of
// the interval holding the lane's rho and rho mapped there (radial_series).
struct LaneSeries {
  const double* series[kLanes];
  LaneValues t;
};

// values + g (2 nmax + 1) receives orders -nmax..nmax of H(1)(kappa rho) for every lane
// of group g (rho from groups[g]) from series[g], as radial_hankel makes them, with the
// negative orders by the sign rule.
void lane_radial_values(const LaneGroup* groups, const LaneSeries* series, int count, int nmax,
                        SplitComplex<double> kappa, LaneComplex* values);

struct LaneSumsKernel {
  const char* name;
  void (*run)(const LaneGroup* groups, int count, int k_max, const MediumFactors& m,
              ExpansionTerms<LaneValues>* out);
  void (*radial)(const LaneGroup* groups, const LaneSeries* series, int count, int nmax,
                 SplitComplex<double> kappa, LaneComplex* values);
};

// The builds this machine can run, the one lane_expansion_terms and lane_radial_values
// use first.
std::span<const LaneSumsKernel> lane_sums_kernels();

}  // namespace viewer
