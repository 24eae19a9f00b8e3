// The entry point of one function by its number in the reference tables: 1 J, 2 Y,
// 3 H(1), 4 H(2). Y gets its work space here.
#pragma once

#include <cstddef>
#include <vector>

#include "amos/amos.h"

namespace amos {

inline void call_kind(int kind, double zr, double zi, double fnu, int kode, int n, double* cyr,
                      double* cyi, int* nz, int* ierr) {
  if (kind == 1) {
    zbesj(zr, zi, fnu, kode, n, cyr, cyi, nz, ierr);
  } else if (kind == 2) {
    const auto size = static_cast<std::size_t>(n);
    std::vector<double> wr(size), wi(size);
    zbesy(zr, zi, fnu, kode, n, cyr, cyi, nz, wr.data(), wi.data(), ierr);
  } else {
    zbesh(zr, zi, fnu, kode, kind - 2, n, cyr, cyi, nz, ierr);
  }
}

}  // namespace amos
