// J and H(1) = J + iY on the real axis, in real arithmetic.
#include "amos/detail.h"

namespace amos::detail {

bool real_axis(bool hankel, double x, int first, int n, double* cyr, double* cyi, int* nz) {
  (void)hankel, (void)x, (void)first, (void)n, (void)cyr, (void)cyi, (void)nz;
  return false;
}

}  // namespace amos::detail
