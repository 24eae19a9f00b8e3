/*
 * Compiles the shared inline recurrence once for std::complex elements and plain double angles.
 */
#include "viewer/mode/order_phases.h"

namespace viewer {

void order_phases(std::complex<double>* e, int k_max, double cos_t, double sin_t) {
  order_phases_of(e, k_max, cos_t, sin_t);
}

}  // namespace viewer
