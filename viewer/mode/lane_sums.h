// The sums over the orders of several expansions at one point side by side, kLanes to
// a group: the cylinders' outgoing waves in the matrix, which share one transverse
// wavenumber and one order. Built for plain x86-64 and for AVX2; the widest the machine
// runs is chosen once, and all give the same bits.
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

struct LaneSumsKernel {
  const char* name;
  void (*run)(const LaneGroup* groups, int count, int k_max, const MediumFactors& m,
              ExpansionTerms<LaneValues>* out);
};

// The builds this machine can run, the one lane_expansion_terms uses first.
std::span<const LaneSumsKernel> lane_sums_kernels();

}  // namespace viewer
