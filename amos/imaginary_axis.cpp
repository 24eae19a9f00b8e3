// J_k(iy) = i^k I_k(y) and H(1)_k(iy) = (2/pi) i^-(k+1) K_k(y) on the imaginary axis, in
// real arithmetic.
#include "amos/detail.h"

namespace amos::detail {

bool imaginary_axis(bool hankel, double y, int first, int n, double* cyr, double* cyi, int* nz) {
  (void)hankel, (void)y, (void)first, (void)n, (void)cyr, (void)cyi, (void)nz;
  return false;
}

}  // namespace amos::detail
