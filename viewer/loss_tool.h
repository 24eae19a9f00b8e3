// The loss of the loaded mode: the radial power flux through a circle about the fibre
// axis against the axial flux inside it.
#pragma once

#include <functional>

#include "viewer/mode/viewer_state.h"

namespace viewer {

inline constexpr double kLn10 = 2.3025850929940459;

// The outward flux per unit length through the circle of the radius, from n points at
// the angles (k/n) 2 pi, k = 1..n, synthesised on `threads` threads while the calling
// thread waits (fewer when not all can start; none, and the calling thread computes).
// `before_point` (may be empty) gets k = 1..n in order on the calling thread, each once the points
// before it are done. The result is the same for any thread count.
double radial_power_flux(const ViewerState& state, double radius, int n, int threads,
                         const std::function<void(int)>& before_point);

}  // namespace viewer
