// E, H and the Poynting vector S of the loaded mode at one point of the cross-section,
// rebuilt from the Fourier-Bessel coefficients of the point's region.
#pragma once

#include <atomic>

#include "viewer/mode/bessel_orders.h"
#include "viewer/mode/field_records.h"
#include "viewer/mode/mode_records.h"

namespace viewer {

struct LoadedMode;
struct MatrixLanes;

inline constexpr double kMu0 = 1.2566370614359173e-06;
inline constexpr double kEps0 = 8.854187817620389e-12;
inline constexpr double kZ0 = 376.73031346177066;
inline constexpr double kSqrt2 = 1.4142135623730951;

// What one evaluation reads. The mode records change only while no worker runs;
// "Ignore Cladding" may change during a run and is read at every call.
struct SynthesisInputs {
  const FibreStructure& structure;
  const ModeData& mode;
  const ExpansionCoefficients& coefficients;
  const std::atomic<bool>& ignore_cladding;
  BesselErrorLog* bessel_log = nullptr;
  // The cylinders' matrix expansions laid out once for many calls (a grid run) by
  // lay_out_matrix_lanes from these records; without it every call lays them out.
  const MatrixLanes* lanes = nullptr;
};

SynthesisInputs synthesis_inputs(const LoadedMode& loaded, const std::atomic<bool>& ignore_cladding,
                                 BesselErrorLog* bessel_log);

// Principal root of k0^2 eps - beta^2, negated when its real and imaginary parts
// add up to less than 0: (1, -3) becomes (-1, 3).
Complex transverse_wavenumber(double k0, Complex eps, Complex beta);

// Writes every slot of e, h and s. Reentrant: it keeps nothing between calls and
// allocates only when a thread first meets a larger order. H comes out multiplied by
// Z0; S is formed from the unscaled H. A point whose expansion needs a Hankel
// function at argument 0, or whose region has a transverse wavenumber of exactly 0,
// gets NaN in slots 1-6 of all three fields. A coefficient vector of zeros adds 0
// even where its Bessel table overflows, so a field that decays far out ends in 0.
void synthesize_fields_at_point(const SynthesisInputs& in, PointField& e, PointField& h,
                                PointField& s, double r, double theta, bool boundary_flag);

}  // namespace viewer
